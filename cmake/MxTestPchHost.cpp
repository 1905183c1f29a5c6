// The program that builds the one precompiled header every test program
// shares (cmake/MxTestPch.h); it does nothing.
int main() { return 0; }
