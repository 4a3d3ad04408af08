// Compiles the tests' precompiled header once (island_test_pch).
