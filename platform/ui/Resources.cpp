/*
 * Keeps one registry for the whole process, with a map per kind of resource, keyed by id. Strings
 * are copied into it, while menus, accelerator tables and toolbars are held as bare pointers to
 * the caller's objects. Looking up an id that was not registered gives a null pointer, or FALSE
 * for a string.
 */
#include "platform/ui/Resources.h"

#include <map>

namespace
{

struct Registry {
    std::map<UINT, CString> strings;
    std::map<UINT, const MenuTemplate*> menus;
    std::map<UINT, const AcceleratorTemplate*> accelerators;
    std::map<UINT, const ToolBarTemplate*> toolbars;
};

Registry& Resources()
{
    // Built on the first call, so a table registered from another unit's static initialiser finds
    // it ready.
    static Registry registry;
    return registry;
}

} // namespace

void AfxAddStringResources(const std::vector<StringResource>& strings)
{
    // A null text is stored as an empty string, so AfxLoadString still returns TRUE for its id.
    for (const StringResource& s : strings)
        Resources().strings[s.id] = CString(s.text ? s.text : "");
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    const auto it = Resources().strings.find(nID);
    if (it == Resources().strings.end()) {
        rString.Empty();
        return FALSE;
    }
    rString = it->second;
    return TRUE;
}

void AfxRegisterMenu(const MenuTemplate& menu)
{
    // Assignment through operator[] replaces the pointer of a menu registered earlier under the
    // same id.
    Resources().menus[menu.id] = &menu;
}

const MenuTemplate* AfxFindMenu(UINT nID)
{
    const auto it = Resources().menus.find(nID);
    return it == Resources().menus.end() ? nullptr : it->second;
}

void AfxRegisterAccelerators(const AcceleratorTemplate& table)
{
    Resources().accelerators[table.id] = &table;
}

const AcceleratorTemplate* AfxFindAccelerators(UINT nID)
{
    const auto it = Resources().accelerators.find(nID);
    return it == Resources().accelerators.end() ? nullptr : it->second;
}

void AfxRegisterToolBar(const ToolBarTemplate& toolbar)
{
    Resources().toolbars[toolbar.id] = &toolbar;
}

const ToolBarTemplate* AfxFindToolBar(UINT nID)
{
    const auto it = Resources().toolbars.find(nID);
    return it == Resources().toolbars.end() ? nullptr : it->second;
}

void AfxClearResources()
{
    Resources() = Registry{};
}

CString ResourceSubString(const CString& text, int index)
{
    const std::string& s = text.str();
    size_t start = 0;
    // Each pass skips one part: in "Open file\nOpen" with index 1, start goes from 0 to 10 and
    // "Open" remains. An index of 0 or less gives the first part.
    for (int i = 0; i < index; ++i) {
        const size_t end = s.find('\n', start);
        if (end == std::string::npos)
            return CString();
        start = end + 1;
    }
    const size_t end = s.find('\n', start);
    // After a final '\n' start equals the length, which substr accepts and answers with an empty
    // part.
    return CString(s.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
}
