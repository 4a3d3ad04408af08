// Never compiled: the layout check reads it before anything builds.
class Counter {
public:
    // Only declared here; its storage and its starting zero come from the definition below the
    // class.
    static int count;
    // Being inline, this is already the definition and needs none outside the class.
    static inline std::vector<std::string> s_names{};
    inline static engine::Ref<Counter> s_last;

    static constexpr int kMax = 3;
    static const std::string kName;
    static inline const std::map<int, int> kTable = {{1, 2}};
    static int Count();
    static int Reset() {
        // The value is const, so each call returns 0.
        static const int calls = 0;
        return calls;
    }
    int own = 0;
    static_assert(sizeof(int) == 4);
    enum class Kind { A, B };
    using Names = std::vector<std::string>;
};

int g_counter = 0;
namespace {
std::string g_name;
static bool s_ready = false;
}  // namespace

int Counter::count = 0;
constexpr std::array<int, 3> kSteps = {1, 2, 3};
const char* const kPath = "static int fake;";
static std::mutex g_lock;
// Each thread has its own copy, starting at 0.
thread_local int t_depth = 0;
// Declares the variable without creating it; the definition must come from elsewhere.
extern int g_elsewhere;
static int Twice(int n) { return 2 * n; }
bool operator<(const Counter& a, const Counter& b);
// static int commented;
