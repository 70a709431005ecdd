// A dialog library beside the module that lacks the dialog entry.
#include "case_support.h"

namespace {

TEST(DialogWithoutEntry, NothingIsShown) {
    cases::expectNoDialogFrom("dialog_noentry");
}

} // namespace
