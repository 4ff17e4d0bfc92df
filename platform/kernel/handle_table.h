#pragma once
// Objects owned under 16-bit handles, given out as the system gives them: the next free number
// after the last one given, from 0xFFFF round to the first, so a handle just freed is not at once
// reused.

#include <map>
#include <memory>

namespace platform {

// The next handle after last that taken (a map by handle) does not hold, going from 0xFFFF round
// to first, and makes it the last one given; 0 when every handle from first to 0xFFFF is taken.
template <typename Handle, typename Map>
Handle NextFreeHandle(Handle& last, const Map& taken, Handle first = 1)
{
    for (int tries = first; tries <= 0xFFFF; ++tries) {
        last = static_cast<Handle>(last >= 0xFFFF || last < first ? first : last + 1);
        if (!taken.contains(last))
            return last;
    }
    return 0;
}

template <typename Handle, typename Object>
class HandleTable {
public:
    // The object's new handle; 0 when no handle is free.
    Handle Add(std::unique_ptr<Object> object)
    {
        Handle handle = NextFreeHandle(last_, objects_);
        if (handle != 0)
            objects_[handle] = std::move(object);
        return handle;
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
