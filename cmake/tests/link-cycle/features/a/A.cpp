// Declares and defines a function that returns the constant 1.
int a();
int a() { return 1; }
