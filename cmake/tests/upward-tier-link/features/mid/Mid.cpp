// Defines a function that returns the constant 2.
int Mid() { return 2; }
