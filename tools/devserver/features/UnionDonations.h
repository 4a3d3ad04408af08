#pragma once
// The union's donation requests as the devserver keeps them (uniondonate.cpp): what
// "family/sendReport" issued, and the check every donation send (a send whose "src" is
// "family") passes before it is answered with "fySendAddCtb". The request decides, not
// the chat message the requester's client built: the id must have been issued, not have
// expired, name the player the send goes to and ask for that piece, and still be open.
// The sends live in other handler files (trade.cpp, card.cpp), which ask here.

#include <string>

namespace pb {
class FamilySecondInfoRsp;
}

namespace devserver {

class GameApi;

struct UnionDonationSend {
    std::int64_t donor = 0;
    std::int64_t fuid = 0;  // the player the piece goes to
    std::string mode;       // the request's kind: "piece", "baby", "fruit", "minePiece", "guard"
    int subKey = 0;         // as the request named it ("param" of "family/sendReport")
    std::string msgId;      // "fysendMsgID"
};

// 0 when the donation may go (it is then recorded for the requester), else the refusal:
// 120170 for an id not issued or issued to another requester, 120169 once expired,
// 120168 when the request was already given, 120142 for another piece than asked.
// A game API without the union donations lets every send go. With `record` false the
// send is only checked (a handler that may still refuse it for its own reasons).
int CheckUnionDonation(const GameApi& api, const UnionDonationSend& send, bool record = true);

// Fills the reply's "sendInfoList" for the player; false when the game API has no union
// donations (the caller keeps its own fixture then).
bool FillUnionDonations(const GameApi& api, std::int64_t uid, pb::FamilySecondInfoRsp& rsp);

}  // namespace devserver
