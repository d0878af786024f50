// Saved properties of a link, as a form designer keeps a control's: texts by
// name. The program never saves links; tests check that a link reads back
// what it wrote and survives values it cannot read.
#pragma once

#include "ui/link_label.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

class PropertyStore {
public:
    virtual ~PropertyStore() = default;
    // The text saved under `name` into `value`, or `fallback` when nothing is
    // saved. False, with `error` saying why, when it cannot be read.
    virtual bool Read(const std::string& name, const std::string& fallback, std::string& value,
                      std::string& error) const = 0;
    // Saves `value` under `name`. A value equal to `fallback` is not stored,
    // and one stored before is dropped, so defaults cost nothing.
    virtual void Write(const std::string& name, const std::string& value, const std::string& fallback) = 0;
};

class MemoryPropertyStore final : public PropertyStore {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    MemoryPropertyStore() = default;
    explicit MemoryPropertyStore(Values values) : values_(std::move(values)) {}

    bool Read(const std::string& name, const std::string& fallback, std::string& value,
              std::string& error) const override;
    void Write(const std::string& name, const std::string& value, const std::string& fallback) override;
    // What is stored, in the order it was first written.
    const Values& Stored() const { return values_; }

private:
    Values values_;
};

inline bool MemoryPropertyStore::Read(const std::string& name, const std::string& fallback, std::string& value,
                               std::string&) const
{
    const auto found = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == name; });
    value = found == values_.end() ? fallback : found->second;
    return true;
}

inline void MemoryPropertyStore::Write(const std::string& name, const std::string& value, const std::string& fallback)
{
    const auto found = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) { return entry.first == name; });
    if (value == fallback) {
        if (found != values_.end()) values_.erase(found);
    } else if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace_back(name, value);
    }
}

inline constexpr char kTextName[] = "Text";
inline constexpr char kUrlName[] = "URL";
inline constexpr char kShowToolTipName[] = "ShowToolTip";
inline constexpr char kTrue[] = "True";
inline constexpr char kFalse[] = "False";

// Saved as True or False; the 16-bit forms -1 and 0 are read too.
inline bool ParseBoolean(const std::string& text, bool& value)
{
    const bool isTrue = text == "-1" || lstrcmpiA(text.c_str(), kTrue) == 0;
    const bool isFalse = text == "0" || lstrcmpiA(text.c_str(), kFalse) == 0;
    if (isTrue || isFalse) value = isTrue;
    return isTrue || isFalse;
}

// Back to the defaults: the default text and address, no tool tip.
inline void InitProperties(const LinkLabel& link)
{
    link.SetText(kLinkDefaultText);
    link.SetUrl(kLinkDefaultUrl);
    link.SetShowToolTip(false);
}

// Loads "Text", "URL" and "ShowToolTip" in that order. A value that cannot
// be read puts all three back to their defaults and loading goes on with the
// next; each such failure comes back as a sentence.
inline std::vector<std::string> ReadProperties(const LinkLabel& link, const PropertyStore& store)
{
    std::vector<std::string> problems;
    auto fail = [&](const std::string& why) {
        problems.push_back(why);
        InitProperties(link);
    };
    std::string value, error;
    if (store.Read(kTextName, kLinkDefaultText, value, error))
        link.SetText(value);
    else
        fail(error);
    if (store.Read(kUrlName, kLinkDefaultUrl, value, error))
        link.SetUrl(value);
    else
        fail(error);
    bool shown = false;
    if (!store.Read(kShowToolTipName, kFalse, value, error))
        fail(error);
    else if (!ParseBoolean(value, shown))
        fail(std::string(kShowToolTipName) + " is \"" + value + "\", which is neither True nor False.");
    else
        link.SetShowToolTip(shown);
    return problems;
}

// Saves the three; values equal to their defaults are not stored.
inline void WriteProperties(const LinkLabel& link, PropertyStore& store)
{
    store.Write(kTextName, link.Text(), kLinkDefaultText);
    store.Write(kUrlName, link.Url(), kLinkDefaultUrl);
    store.Write(kShowToolTipName, link.ShowToolTip() ? kTrue : kFalse, kFalse);
}

}  // namespace quorvane::test
