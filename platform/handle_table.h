#pragma once
// Objects owned under 16-bit handles, given out as the system gives them: the next free number
// after the last one given, from 0xFFFF round to 1, so a handle just freed is not at once reused.

#include <map>
#include <memory>

namespace platform {

template <typename Handle, typename Object>
class HandleTable {
public:
    // The object's new handle; 0 when no handle is free.
    Handle Add(std::unique_ptr<Object> object)
    {
        for (int tries = 0; tries < 0xFFFF; ++tries) {
            last_ = static_cast<Handle>(last_ == 0xFFFF ? 1 : last_ + 1);
            if (!objects_.contains(last_)) {
                objects_[last_] = std::move(object);
                return last_;
            }
        }
        return 0;
    }
    // nullptr for a handle that names no live object.
    Object* Find(Handle handle) const
    {
        auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second.get();
    }
    void Remove(Handle handle) { objects_.erase(handle); }

private:
    std::map<Handle, std::unique_ptr<Object>> objects_;
    Handle last_ = 0;
};

}
