// Defines a function that returns the constant 2.
int High() { return 2; }
