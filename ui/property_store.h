// Where a control keeps its saved properties: texts by name.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quorvane {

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

}  // namespace quorvane
