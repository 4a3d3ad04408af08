// Never compiled: the layout check reads it before anything builds.
engine::Routine Refused(std::shared_ptr<int> p, std::string s) {
    co_await Wait([p] { return *p > 0; });
    co_await Until{[=] { return s.empty(); }};
    co_await Holder{s};
    if (co_await Wait([&, p] { return *p; })) co_return;
    co_await Wait([q = std::move(p)] { return *q; });
}

engine::Routine Handled(std::shared_ptr<int> p, std::string s) {
    co_await Wait([&p] { return *p > 0; });
    co_await engine::Until{[this, &s] { return s.empty(); }};
    co_await engine::Seconds{0.5};
    co_await engine::NextFrame{};
    co_await Empty{};
    auto named = [p] { return *p > 0; };
    co_await Wait(named);
    co_await Wait([&] { auto inner = [p] { return *p; }; return Holder{s}.ok && inner(); });
    co_await Wait(values[0], "[p] {", 'x');  // [p] { in a comment
    co_await Load(std::vector<int>{});
}
