// Its state joins ProcessState in its twin, Joined.cpp.
class Joined {
public:
    static inline int s_count = 0;
    static void Reset() { s_count = 0; }
};
