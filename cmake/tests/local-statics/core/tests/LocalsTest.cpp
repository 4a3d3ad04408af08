// A test's own state is the test's.
int& Runs() {
    static int runs = 0;
    return runs;
}
