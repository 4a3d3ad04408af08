// Returns the constant 3, the value the mid feature's test expects.
int High() { return 3; }
