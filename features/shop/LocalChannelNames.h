/*
 * Gives the payment channel ids as compile-time strings and answers whether an id is one the
 * client serves. IsSupported searches the array, not the constants, so a new channel needs both
 * its constant and an entry there.
 */
#pragma once
// The local payment channel ids the client can serve. "OFFICIAL" is the store; an id
// outside SupportLocalChannels is never offered, whatever the tables say.

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

struct LocalChannelNames {
    static constexpr std::string_view Official = "OFFICIAL";
    static constexpr std::string_view VNP = "VNP";
    static constexpr std::string_view VTT = "VTT";
    static constexpr std::string_view ZING = "ZING";
    static constexpr std::string_view GATE = "GATE";
    static constexpr std::string_view MOMOPAY = "MOMOPAY";
    static constexpr std::string_view MOL = "MOL";
    static constexpr std::string_view TrueWallet = "TrueWallet";
    static constexpr std::string_view Maxis = "Maxis";
    static constexpr std::string_view Digi = "Digi";
    static constexpr std::string_view Celcom = "Celcom";
    static constexpr std::string_view Umobile = "Umobile";
    static constexpr std::string_view Boost = "Boost";
    static constexpr std::string_view TouchAndGo = "TouchAndGo";
    static constexpr std::string_view Telkomsel = "Telkomsel";
    static constexpr std::string_view Indosat = "Indosat";
    static constexpr std::string_view XL = "XL";
    static constexpr std::string_view TriIndonesia = "Tri Indonesia";
    static constexpr std::string_view Bank = "Bank";
    static constexpr std::string_view Alfamart = "Alfamart";
    static constexpr std::string_view Go_Pay = "Go_Pay";
    static constexpr std::string_view OVO = "OVO";
    static constexpr std::string_view DANA = "DANA";
    static constexpr std::string_view ShopeePay = "ShopeePay";
    static constexpr std::string_view LinkAja = "LinkAja";

    // The size must equal the number of entries. A larger one would still compile and fill the
    // rest with empty views, and IsSupported would then accept an empty id. Official has no entry.
    static constexpr std::array<std::string_view, 24> SupportLocalChannels = {
        VNP,       VTT,    ZING,     GATE,   MOMOPAY, MOL,          TrueWallet, Maxis,
        Digi,      Celcom, Umobile,  Boost,  TouchAndGo, Telkomsel, Indosat,    XL,
        TriIndonesia, Bank, Alfamart, Go_Pay, OVO,     DANA,         ShopeePay,  LinkAja};

    // Compares the whole text exactly, including case, spaces and underscores: "Tri Indonesia" is
    // found, while "TriIndonesia", "gate" and "OFFICIAL" are not.
    static bool IsSupported(std::string_view id) {
        return std::find(SupportLocalChannels.begin(), SupportLocalChannels.end(), id) != SupportLocalChannels.end();
    }
};

}  // namespace game
