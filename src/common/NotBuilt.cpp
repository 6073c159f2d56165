#include "common/NotBuilt.h"

#include <iterator>

namespace {

struct Command {
    const char16_t *owner;
    const char16_t *name;
};

// Grouped by the missing part.
constexpr Command missing[] = {
    // reaction window
    {u"MDIForm1", u"MDI_NEWREAC"},
    {u"TDB", u"TDB_NEWREAC"},
    {u"RES_ShowFile", u"NEWREACDB"},
    // options dialog
    {u"MDIForm1", u"MDI_PhysCon"},
    {u"MDIForm1", u"NDIColours"},
    // help viewer and about window
    {u"MDIForm1", u"MAIN_USGUID"},
    {u"MDIForm1", u"MAIN_UEGUIG"},
    {u"TDB", u"TDB_USGUID"},
    {u"TDB", u"TDBABOUT"},
    {u"RES_ShowFile", u"RES_USGUID"},
    {u"RES_ShowFile", u"RES_ABOUT"},
    // functions and charts
    {u"TDB", u"TDBNUMERDATA"},
    {u"TDB", u"PLOTMENU"},
    {u"TDB", u"POPNUMDATA"},
    {u"Toolbar1", u"SETUP"},
    // printing
    {u"RES_ShowFile", u"PAGESETUP"},
    {u"Toolbar5", u"PRINT"},
    // solver result window
    {u"RES_ShowFile", u"TXT_OUTPUT"},
};

} // namespace

bool NotBuilt::isMissing(QStringView owner, QStringView name) {
    for (const Command &command : missing)
        if (owner == QStringView(command.owner) && name == QStringView(command.name))
            return true;
    return false;
}
