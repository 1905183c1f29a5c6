// The table of live dispatch objects behind their numbers: a counter that
// only grows hands out the numbers, a map finds an object by number and
// another the number of an object.
#include "MxLiveDispatch.h"

#include <map>
#include <mutex>

namespace {

struct LiveTable
{
    std::mutex lock;
    LONG next = 0x1000;
    std::map<LONG, IDispatch*> byNumber;
    std::map<IDispatch*, LONG> byObject;
};

LiveTable& T()
{
    static auto* t = new LiveTable;  // outlives static destructors of objects that leave late
    return *t;
}

}  // namespace

namespace mx {

LONG AddLiveDispatch(IDispatch* pDisp)
{
    if (!pDisp)
        return 0;
    LiveTable& t = T();
    std::lock_guard<std::mutex> g(t.lock);
    if (auto it = t.byObject.find(pDisp); it != t.byObject.end())
        return it->second;
    if (t.next == 0x7FFFFFFF)
        return 0;
    const LONG n = ++t.next;
    t.byNumber[n] = pDisp;
    t.byObject[pDisp] = n;
    return n;
}

void RemoveLiveDispatch(LONG nNumber)
{
    LiveTable& t = T();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.byNumber.find(nNumber);
    if (it == t.byNumber.end())
        return;
    t.byObject.erase(it->second);
    t.byNumber.erase(it);
}

IDispatch* FindLiveDispatch(LONG nNumber)
{
    LiveTable& t = T();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.byNumber.find(nNumber);
    return it == t.byNumber.end() ? nullptr : it->second;
}

}  // namespace mx
