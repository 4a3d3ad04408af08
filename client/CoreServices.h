#pragma once
// The client's providers of what core and the request layer ask above themselves: this
// login's state (Global), the loading cover, the confirm notice, the texts, the asset
// facade, the screen layers, the sound player, the game state's switches and the back
// key (the analytics records' environment comes with InstallReportContext). Each is
// provided once, under the client's owner; providing again is harmless (an interface
// already served keeps its provider).

namespace game {

// The session state alone: the start scene's first reads need it before the rest.
void ProvideSessionState();
void ProvideCoreServices();

// The owner of the client's providers (Services::RemoveAllFor withdraws them).
const void* ClientServicesOwner();

}  // namespace game
