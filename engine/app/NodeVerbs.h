#pragma once

namespace pk {

class ScriptVerbs;

// Script steps that find nodes of the running scene by tag path (TagPath) and press or check
// them, and that type into the edit box being edited:
//   tap-tag PATH, hold-tag PATH S          press the node's centre (fails when it is missing,
//                                          hidden or disabled)
//   type TEXT, key return|backspace        text and keys for the edit box being edited
//   expect-tag PATH, expect-hidden PATH, expect-enabled PATH, expect-disabled PATH,
//   expect-text PATH TEXT, expect-scene NAME
// A failed check reads "expected ..., got ...".
class NodeVerbs {
public:
    static void addTo(ScriptVerbs& verbs);
};

} // namespace pk
