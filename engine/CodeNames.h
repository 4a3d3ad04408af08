#pragma once
// Names for code addresses, read from each loaded object's own symbol table on its file.
// The program exports none of its symbols (a dynamic symbol table that names them all
// stays resident in every process at rest), so the loader's tables cannot name its
// functions; the file's full table names them, local ones included.

#include <string>

namespace engine {

struct CodeName {
    std::string function;  // demangled; "" when no symbol covers the address
    std::string object;    // the file the code comes from; "" when none is loaded there
};

// Safe from any thread. The first address in an object reads that object's table once.
CodeName NameCode(const void* address);

}  // namespace engine
