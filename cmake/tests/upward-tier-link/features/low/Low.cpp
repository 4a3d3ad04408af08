// Defines a function that returns the constant 1.
int Low() { return 1; }
