// Never compiled: the layout check reads it before anything builds.
class Reporter {
public:
    static Reporter& Instance();
    static std::shared_ptr<Reporter>
    Instance ( );
    inline static Reporter* Instance() { return s_instance; }
};

class Counter : public PlainSingleton<Counter> {};
class Window : public ComponentSingleton<Window> {};

void Uses() {
    static auto& reporter = Reporter::Instance();
    Reporter::Instance().Report();
    // static Reporter& Instance(); in a comment
    const char* text = "static Reporter& Instance();";
    static Reporter* Instance(int id);
    Counter::Instance()->count = 1;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Uses", [] {});  // its statics join
}
