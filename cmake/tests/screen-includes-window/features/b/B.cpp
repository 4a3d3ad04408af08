// Declares and defines a function that returns the constant 0.
int b();
int b() { return 0; }
