// A test's own state is the test's.
int g_runs = 0;
