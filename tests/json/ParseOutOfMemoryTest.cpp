// A parse that runs out of memory at any of its allocations gives std::bad_alloc and leaves
// nothing behind: no token released twice, none held. The global operator new of this test
// program can be told to fail once, at the nth call from now.

#include "json/JToken.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "json/NodePool.h"

namespace {
// Calls of operator new still to go before the one that fails; negative while none is to fail.
thread_local long allocationsBeforeFailure = -1;
}  // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Plume::Data::Json {
namespace {

#if defined(PLUME_JSON_PLAIN_ALLOCATOR)
// Every token is a call of operator new here, and one parse runs per call: fewer keys (no text is
// parsed into a region in this build anyway).
constexpr int kManyKeys = 150;
#else
constexpr int kManyKeys = 3000;
#endif

TEST(ParseOutOfMemoryTest, EveryAllocationOfAParseMayFail) {
    // Objects of more than 32 keys (each key stored through the object's own index) with a key
    // that repeats, long texts, long arrays, and a text of many keys (the key table grows) large
    // enough to be parsed into a region.
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\":{\"v\":[" + std::to_string(i) + "]},";
    wide += "\"k3\":\"again\",\"k39\":{\"v\":\"again\"}}";
    std::string many = "[";
    for (int i = 0; i < kManyKeys; ++i) many += std::string(i ? "," : "") + "{\"key" + std::to_string(i) + "\":" + std::to_string(i) + "}";
    many += "]";
    std::string numbers = "[0";
    for (int i = 1; i < 100; ++i) numbers += "," + std::to_string(i * 7919);
    numbers += "]";
#if !defined(PLUME_JSON_PLAIN_ALLOCATOR)
    ASSERT_GE(many.size(), Detail::kRegionMinText);
#endif
    const std::string texts[] = {
        wide,
        "[" + wide + "," + wide + "]",
        many,
        "{\"long\":\"" + std::string(600, 'x') + "\",\"list\":" + numbers + "}",
    };
    for (const std::string& text : texts) {
        const std::string expected = JToken::Parse(text)->ToString();
        const int64_t poolBefore = Detail::PoolBytes();
        // Until the parse makes fewer allocations than the one set to fail (some failures are met
        // with a slower way, and the parse succeeds).
        bool failed = true;
        for (long failAt = 0; failed; ++failAt) {
            allocationsBeforeFailure = failAt;
            try {
                JTokenPtr root = JToken::Parse(text);
                failed = allocationsBeforeFailure < 0;
                allocationsBeforeFailure = -1;
                EXPECT_EQ(root->ToString(), expected);
            } catch (const std::bad_alloc&) {
                allocationsBeforeFailure = -1;
            }
            ASSERT_EQ(Detail::PoolBytes(), poolBefore) << "failing allocation " << failAt;
            ASSERT_LT(failAt, 100000);
        }
    }
}

}  // namespace
}  // namespace Plume::Data::Json
