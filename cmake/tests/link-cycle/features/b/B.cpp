// Declares and defines a function that returns the constant 2.
int b();
int b() { return 2; }
