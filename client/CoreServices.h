#pragma once
// The client's providers of what core and the request layer ask above themselves: this
// login's state (Global), the loading cover, the confirm notice, the texts, the asset
// facade, the screen layers, the sound player, the game state's switches, the back key
// and the server's time (the analytics records' environment comes with
// InstallReportContext). Each is
// provided once, under the client's owner; providing again is harmless (an interface
// already served keeps its provider).

#include "core/Owner.h"

namespace game {

// The session state alone: the start scene's first reads need it before the rest.
void ProvideSessionState();
void ProvideCoreServices();
// The phone's services core reaches through platform's interfaces: the headless ones,
// with the store pages of the build's package.
void InstallNativeServices();

// The owner of the client's providers (Services::RemoveAllFor withdraws them).
Owner ClientServicesOwner();

}  // namespace game
