// Never compiled: the layout check reads it before anything builds.
int& Counter() {
    // Set to zero once and alive until the program ends, so all callers share this one int through
    // the returned reference.
    static int count = 0;
    return count;
}
std::map<int, Table>& Cache() {
    [[maybe_unused]] static std::map<int, Table> cache;
    return cache;
}
const Config* Loaded() {
    // Load runs on the first call only; later calls return the same pointer, even a null one.
    static const Config* config = Load();
    return config;
}
const Table& Bound() {
    static const Table& table = Tables::Get();
    return table;
}
void Once() {
    // The lambda runs while the static is initialised, so Fill is called once even with several
    // threads. If Fill throws, the next call tries again.
    static const bool filled = [] {
        Fill();
        return true;
    }();
}
struct Holder {
    static std::string& Name() {
        static std::string name;
        return name;
    }
};

int Values(int n) {
    // The result is read from here without a bounds check, so n must be 0 to 2; n = 2 gives 3.
    static constexpr int kSteps[] = {1, 2, 3};
    static const std::set<std::string> names = {"a", "b"};
    static const char* const labels[] = {"x", "y"};
    static constexpr const char* kPath = "static int fake;";
    static const bool on = true;
    static std::mutex lock;
    static std::once_flag once;
    thread_local std::string scratch;
    static thread_local int depth = 0;
    static_assert(sizeof(int) == 4);
    // static int commented;
    return static_cast<int>(kSteps[n]);
}
Cache& Joined() {
    static Cache cache;
    // The lambda names cache without capturing it, which works because cache has static storage.
    [[maybe_unused]] static const bool joined = ProcessState::Join("Cache", [] { cache = {}; });
    return cache;
}
Cache& JoinedByItsFlag() {
    static const bool joined = ProcessState::Join("Other", &Reset);
    return Other();
}
Shared& Allowed() {
    static Shared shared;
    return shared;
}
class Widget : public Base<std::function<void()>> {
public:
    static constexpr const char* AssetPath = "Widget";
};
