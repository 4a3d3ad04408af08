#pragma once
// Set-up for the connection reporters: statistics on, fresh reporters and series, a
// table of host names in place of the system's resolver, and the queued records.

#include <map>
#include <string>
#include <vector>

#include "sdk/netstat/LongConnSession.h"
#include "sdk/netstat/NameResolver.h"
#include "sdk/netstat/NetStat4LongConn.h"
#include "sdk/netstat/NetStat4ShortConn.h"
#include "sdk/netstat/tests/NetStatFixture.h"

namespace pivotra::test {

class TableResolver : public NameResolver {
public:
    std::vector<std::string> Resolve(const std::string& host, bool ipv4Only) const override {
        ++lookups;
        auto found = table.find(host);
        if (found == table.end()) return {};
        std::vector<std::string> out;
        for (const auto& a : found->second)
            if (!ipv4Only || IsIPv4Address(a)) out.push_back(a);
        return out;
    }
    std::map<std::string, std::vector<std::string>> table;
    mutable std::atomic<int> lookups{0};
};

class ConnStatTest : public NetStatTest {
protected:
    void SetUp() override {
        NetStatTest::SetUp();
        NetStatConfig::IsStatEnabled = true;
        resolver_ = std::make_shared<TableResolver>();
        resolver_->table = {{"push.example.test", {"10.0.0.7"}},
                            {"api.example.test", {"::1", "10.0.0.8"}},
                            {"cdn.example.test", {"10.0.0.9"}}};
        NameResolver::Install(resolver_);
        KTSingleton::DestroySingleton<NetStat4LongConn>();
        KTSingleton::DestroySingleton<NetStat4ShortConn>();
        LongConnSession::ResetSeries();
        while (MsgQueue::Instance()->Shift()) {
        }
        // A connect that starts at uptime 0 counts as never started.
        AdvanceMs(500);
    }
    void TearDown() override {
        NameResolver::Install(nullptr);
        KTSingleton::DestroySingleton<NetStat4LongConn>();
        KTSingleton::DestroySingleton<NetStat4ShortConn>();
        LongConnSession::ResetSeries();
        NetStatTest::TearDown();
    }

    // Takes every queued record after letting pending lookups land.
    std::vector<std::shared_ptr<MsgToWrite>> Drain() {
        engine().RunFrames(2);
        std::vector<std::shared_ptr<MsgToWrite>> out;
        while (auto r = MsgQueue::Instance()->Shift()) out.push_back(r);
        return out;
    }
    template <class M>
    std::vector<M> Drained() {
        std::vector<M> out;
        for (const auto& r : Drain())
            if (auto* m = dynamic_cast<const M*>(r.get()->message().get())) out.push_back(*m);
        return out;
    }
    void AdvanceMs(std::int64_t ms) { clock().Advance(static_cast<double>(ms) / 1000.0); }

    std::shared_ptr<TableResolver> resolver_;
};

}  // namespace pivotra::test
