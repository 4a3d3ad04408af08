/*
 * Appends one row to a file for each distinct field noted while a record is on. Start swaps the
 * file and clears the set of written fields under the mutex, then publishes the new record number
 * in `on`. Both Note overloads take that mutex before writing.
 */
#include "proto/FieldReads.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace pb {

std::atomic<unsigned> FieldReads::on{0};

namespace {

struct Record {
    std::mutex mutex;
    std::FILE* out = nullptr;
    unsigned last = 0;
    std::set<std::string> written;
};

Record& TheRecord() {
    static Record record;
    return record;
}

void Write(Record& r, const char* field) {
    if (!r.out || !r.written.emplace(field).second) return;
    // One write per row, appended: the JSON rows of the same file are written beside these.
    const std::string row = std::string("getter\t") + field + "\n";
    std::fputs(row.c_str(), r.out);
    std::fflush(r.out);
}

}  // namespace

bool FieldReads::Instrumented() {
#ifdef ISLAND_FIELD_READS
    return true;
#else
    return false;
#endif
}

void FieldReads::Start(const char* file) {
    Record& r = TheRecord();
    std::lock_guard lock(r.mutex);
    on.store(0);
    if (r.out) std::fclose(r.out);
    r.out = nullptr;
    r.written.clear();
    if (!file || !*file) return;
    r.out = std::fopen(file, "a");
    if (!r.out) return;
    std::setvbuf(r.out, nullptr, _IOFBF, 1 << 12);
    // Zero means off, so when the unsigned counter wraps from its maximum to 0, the record gets
    // number 1 instead.
    r.last = r.last + 1 ? r.last + 1 : 1;
    on.store(r.last);
}

void FieldReads::Note(std::atomic<unsigned>& told, unsigned record, const char* field) {
    Record& r = TheRecord();
    std::lock_guard lock(r.mutex);
    // Start may have stopped or replaced the record while this thread waited for the lock; a stale
    // number must neither write nor mark the getter as told.
    if (on.load() != record) return;
    told.store(record, std::memory_order_relaxed);
    Write(r, field);
}

void FieldReads::Note(const char* field) {
    if (!on.load(std::memory_order_relaxed)) return;
    Record& r = TheRecord();
    std::lock_guard lock(r.mutex);
    Write(r, field);
}

}  // namespace pb
