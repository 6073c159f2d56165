#include "common/NotBuilt.h"

#include <iterator>

namespace {

struct Command {
    const char16_t *owner;
    const char16_t *name;
};

// Grouped by the missing part.
constexpr Command missing[] = {
    // reaction rows and clipboard
    {u"RDB", u"ClipCut"},
    {u"RDB", u"COPYSPEC"},
    {u"RDB", u"RDB_PASTE"},
    {u"RDB", u"PASTSSPPecial"},
    {u"RDB", u"DELETEROWS"},
    {u"RDB", u"ADDNEWROWMenu"},
    {u"RDB", u"POPRDBCut"},
    {u"RDB", u"RDBPOPCopy"},
    {u"RDB", u"POPRDBPaste"},
    {u"RDB", u"POPADDROW"},
    {u"Toolbar4", u"CUT_RDB"},
    {u"Toolbar4", u"COPY_RDB"},
    {u"Toolbar4", u"PASRE_RDB"},
    {u"Toolbar4", u"RDB_UNDOPSR"},
    {u"Toolbar4", u"ADDNEW"},
    // mechanism document, solver hand-offs and the reaction window's new text document
    {u"RDB", u"RDB_TXTDOC"},
    {u"RDB", u"RDB_TXTFORM"},
    {u"RDB", u"RDB_RUNWITHDB"},
    {u"RDB", u"RDB_NEWSOLVERFILE"},
    // reaction input window
    {u"RDB", u"INPUTFORMREAC"},
    {u"Toolbar4", u"SHOWRDB_InputForm"},
    // species list
    {u"RDB", u"SPECIESHOW"},
    {u"Toolbar4", u"ELEMENTS"},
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
    {u"RDB", u"RDB_USGUID"},
    {u"RDB", u"RDB_ABOUT"},
    // functions and charts
    {u"TDB", u"TDBNUMERDATA"},
    {u"TDB", u"PLOTMENU"},
    {u"TDB", u"POPNUMDATA"},
    {u"Toolbar1", u"SETUP"},
    {u"RDB", u"NumDataLITE"},
    {u"RDB", u"PLOTMENUREAC"},
    {u"RDB", u"NUMdataPopLite"},
    {u"Toolbar4", u"SETUP"},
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
