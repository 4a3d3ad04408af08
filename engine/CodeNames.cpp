/*
 * Turns a code address into a function name and the file it came from. NameCode finds the loaded
 * object whose segment holds the address, subtracts its load bias, and looks the result up in that
 * file's FunctionTable. Tables are built on first use, kept for the life of the process and shared
 * by all threads under one mutex.
 */
#include "engine/CodeNames.h"

#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(void*) == 8, "the symbol tables are read as 64-bit ELF");

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include <boost/core/demangle.hpp>

namespace engine {

namespace {

// One object's functions by address, their names left in the file's string table, which
// stays mapped (only the pages of names looked up become resident).
class FunctionTable {
public:
    explicit FunctionTable(const std::string& path) { Read(path); }
    FunctionTable(const FunctionTable&) = delete;
    FunctionTable& operator=(const FunctionTable&) = delete;
    ~FunctionTable() {
        if (map_) ::munmap(map_, mapSize_);
    }

    // The function whose code holds `address` (in the file's own address space).
    std::string_view Find(std::uintptr_t address) const {
        // upper_bound gives the first function starting after the address, so the one before it is
        // the only candidate. With a start of 0x1000 and size 0x20, 0x1010 matches and 0x1030
        // yields nothing. A symbol of size 0 has no known end and is accepted for anything up to
        // the next start.
        auto it = std::upper_bound(functions_.begin(), functions_.end(), address,
                                   [](std::uintptr_t a, const Function& f) { return a < f.start; });
        if (it == functions_.begin()) return {};
        --it;
        if (it->size != 0 && address - it->start >= it->size) return {};
        return NameAt(it->name);
    }

private:
    struct Function {
        std::uintptr_t start;
        std::uint64_t size;
        std::uint64_t name;  // offset in the string table
    };

    void Read(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        // The file must be larger than an ELF header, so the header fields read below lie inside
        // the mapping.
        if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(sizeof(ElfW(Ehdr)))) {
            void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                map_ = map;
                mapSize_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
        // The mapping stays valid after the descriptor is closed. On any failure from here on the
        // table is left empty, and Find returns an empty name.
        if (!map_) return;
        const auto* bytes = static_cast<const unsigned char*>(map_);
        const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(bytes);
        // The section count is checked by dividing the remaining bytes, since multiplying it by
        // the entry size or adding it to the offset could overflow for a damaged header.
        if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
            header->e_shentsize != sizeof(ElfW(Shdr)) || header->e_shoff == 0 ||
            header->e_shoff > mapSize_ || header->e_shnum > (mapSize_ - header->e_shoff) / sizeof(ElfW(Shdr)))
            return;
        const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(bytes + header->e_shoff);
        // A NOBITS section takes no bytes in the file, so its offset and size describe nothing
        // that can be read. The size is compared with what is left after the offset to avoid a sum
        // that wraps.
        const auto within = [this](const ElfW(Shdr)& s) {
            return s.sh_type != SHT_NOBITS && s.sh_offset <= mapSize_ && s.sh_size <= mapSize_ - s.sh_offset;
        };
        // The full table when the file keeps one; a stripped library still has its exports'.
        const ElfW(Shdr)* symbols = nullptr;
        for (ElfW(Half) i = 0; i < header->e_shnum && !symbols; ++i)
            if (sections[i].sh_type == SHT_SYMTAB) symbols = &sections[i];
        for (ElfW(Half) i = 0; i < header->e_shnum && !symbols; ++i)
            if (sections[i].sh_type == SHT_DYNSYM) symbols = &sections[i];
        if (!symbols || !within(*symbols) || symbols->sh_entsize != sizeof(ElfW(Sym)) ||
            symbols->sh_link >= header->e_shnum || !within(sections[symbols->sh_link]))
            return;
        // A symbol table's sh_link is the index of the section holding its names.
        const ElfW(Shdr)& strings = sections[symbols->sh_link];
        strings_ = reinterpret_cast<const char*>(bytes + strings.sh_offset);
        stringsSize_ = strings.sh_size;

        const auto* first = reinterpret_cast<const ElfW(Sym)*>(bytes + symbols->sh_offset);
        const std::size_t count = symbols->sh_size / sizeof(ElfW(Sym));
        for (std::size_t i = 0; i < count; ++i) {
            const ElfW(Sym)& s = first[i];
            const unsigned type = ELF64_ST_TYPE(s.st_info);
            // Undefined symbols are imports whose code lives in another object, and a zero value
            // gives no address to search by.
            if ((type != STT_FUNC && type != STT_GNU_IFUNC) || s.st_shndx == SHN_UNDEF || s.st_value == 0 ||
                s.st_name >= stringsSize_)
                continue;
            functions_.push_back({static_cast<std::uintptr_t>(s.st_value), s.st_size, s.st_name});
        }
        // Aliases share an address: the first with a size stands for them.
        std::stable_sort(functions_.begin(), functions_.end(),
                         [](const Function& a, const Function& b) { return a.start < b.start; });
        std::vector<Function> kept;
        kept.reserve(functions_.size());
        for (const Function& f : functions_) {
            if (!kept.empty() && kept.back().start == f.start) {
                // The stable sort keeps file order among equal starts, so a sized entry replaces
                // an earlier one of size 0 but never another sized one. Afterwards every start is
                // unique.
                if (kept.back().size == 0) kept.back() = f;
                continue;
            }
            kept.push_back(f);
        }
        functions_ = std::move(kept);
        functions_.shrink_to_fit();
        // The symbols are copied: their pages go back, and only the names stay mapped.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto from = reinterpret_cast<std::uintptr_t>(first);
        // Rounded inwards to whole pages, because the partial pages at either end may hold other
        // sections. With 4096-byte pages, bytes 5000 to 20000 give 8192 to 16384. The mapping is
        // never written, so a dropped page would simply be read from the file again.
        const std::uintptr_t begin = (from + page - 1) / page * page, end = (from + symbols->sh_size) / page * page;
        if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
    }

    std::string_view NameAt(std::uint64_t offset) const {
        if (offset >= stringsSize_) return {};
        const char* name = strings_ + offset;
        // The length is capped at the end of the string table, in case the last name lacks its
        // terminator. The view points into the mapping and is valid only as long as this table.
        return {name, ::strnlen(name, stringsSize_ - offset)};
    }

    void* map_ = nullptr;
    std::size_t mapSize_ = 0;
    const char* strings_ = nullptr;
    std::uint64_t stringsSize_ = 0;
    std::vector<Function> functions_;
};

struct LoadedObject {
    std::string path;     // "" for none
    std::string shown;    // as a trace names it
    std::uintptr_t bias = 0;
};

LoadedObject ObjectHolding(std::uintptr_t address) {
    struct Search {
        std::uintptr_t address = 0;
        LoadedObject found;
        bool first = true;
    } search;
    search.address = address;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto& s = *static_cast<Search*>(data);
            // The loader reports the main program first, usually with an empty name, so only the
            // first entry may be replaced by /proc/self/exe. Later unnamed objects keep an empty
            // path.
            const bool program = s.first;
            s.first = false;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD) continue;
                const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
                // The lower bound is tested first, so the unsigned subtraction cannot wrap.
                if (s.address < from || s.address - from >= segment.p_memsz) continue;
                s.found.bias = info->dlpi_addr;
                const char* name = info->dlpi_name ? info->dlpi_name : "";
                if (program && *name == '\0') {
                    s.found.path = "/proc/self/exe";
                    s.found.shown = program_invocation_name;
                } else {
                    s.found.path = name;
                    s.found.shown = name;
                }
                // A nonzero result ends the iteration at the first match.
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

}  // namespace

CodeName NameCode(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const LoadedObject object = ObjectHolding(at);
    CodeName name{{}, object.shown};
    if (object.path.empty()) return name;  // the kernel's page, or nothing mapped there
    static std::mutex mutex;
    static auto* const tables = new std::map<std::string, std::unique_ptr<FunctionTable>>;  // messages come during exit too
    std::lock_guard lock(mutex);
    auto& table = (*tables)[object.path];
    // A file that could not be read still leaves its empty table in the map, so it is not opened
    // again for each address.
    if (!table) table = std::make_unique<FunctionTable>(object.path);
    // Symbol values are relative to the load bias: 0x7f0000001010 in an object loaded at
    // 0x7f0000000000 is looked up as 0x1010.
    const std::string_view mangled = table->Find(at - object.bias);
    if (!mangled.empty()) name.function = boost::core::demangle(std::string(mangled).c_str());
    return name;
}

}  // namespace engine
