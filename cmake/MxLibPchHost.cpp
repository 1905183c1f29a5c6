// The library that builds the one precompiled header the libraries above
// the platform layer share (cmake/MxLibPch.h); it holds nothing.
