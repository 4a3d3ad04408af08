// Never compiled: the layout check reads it before anything builds.
class Tracker {
public:
    static Tracker* Current();
    static const game::Tracker &
    instance ( void ) { return *Current(); }
    // The trailing return type means the same as writing Tracker& in front.
    static auto Instanst() -> Tracker&;

    // The id parameter makes this a separate overload, so a call without arguments never picks it.
    static Tracker* Current(int id);
    static Tracker Make();
    static std::unique_ptr<Tracker> Create();
    static Other* Get();
    Tracker* Current() const;
    static bool HasCurrent();

    // Of the nested type's two static functions, one returns Step itself and the other the
    // enclosing Tracker.
    struct Step {
        static Step* Latest();
        static Tracker* Owner();
    };

private:
    static Tracker* Pooled();
};

// The base receives Pager as its template argument, so it can name the derived type.
class Pager : public ComponentSingleton<Pager> {
public:
    static Pager* Ensure();
};

class ITracker {
public:
    static ITracker& Null();
};

Tracker* Tracker::Current() { return nullptr; }

void Uses() {
    Tracker::Current()->Track();
    // static Tracker* Current(); in a comment
    const char* text = "static Tracker* Current();";
}
