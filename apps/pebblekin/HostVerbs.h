#pragma once

#include "engine/Forward.h"

namespace app {

// Script steps that answer what the desktop host holds open, as the player would on the device:
//   answer TAG BUTTON        presses BUTTON (0 the cancel button) of the oldest open dialog
//                            with TAG
//   purchase success|cancel  ends the oldest waiting purchase
//   social REQUEST success|failure|cancel
//                            answers the oldest waiting REQUEST: facebook-login, facebook-send,
//                            facebook-friends, twitter-login or twitter-send (a login that does
//                            not succeed is cancelled)
//   web home|play|download|error
//                            presses a button of the open web view, or fails its page
//   network on|off           what the network check answers from now on
// and checks of what the host and the store hold, which fail as "expected ..., got ...":
//   expect-call CLASS.METHOD the host was asked for that Java call (e.g. GrumboDialog.show)
//   expect-dialog TAG        a dialog with TAG is open
//   expect-db "SQL" VALUE    the first value SQL reads from the game's database (read-only)
// Each answering step runs one frame after answering, so the game has heard the answer when the
// next step starts. With nothing to answer the step fails and says why.
class HostVerbs {
public:
    static void addTo(pk::ScriptVerbs& verbs);
};

} // namespace app
