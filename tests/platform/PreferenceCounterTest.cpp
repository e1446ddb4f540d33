/*
 * Checks that incrementCounter returns the next value: INT_MAX - 1 gives INT_MAX, a further call
 * still gives INT_MAX, and a negative -5 gives -4 rather than starting from zero.
 */
#include "platform/PreferenceCounter.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/PreferenceStore.h"

namespace deeplight {
namespace {

TEST(PreferenceCounterTest, ACounterAtTheLargestIntStaysThereInsteadOfWrapping) {
    PreferenceStore store;
    store.setInt("ilesmierci", INT_MAX - 1);
    EXPECT_EQ(incrementCounter(store, "ilesmierci"), INT_MAX);
    EXPECT_EQ(incrementCounter(store, "ilesmierci"), INT_MAX);
    store.setInt("ilesmierci", -5);  // a hand-edited file: counting goes on from there
    EXPECT_EQ(incrementCounter(store, "ilesmierci"), -4);
}

}  // namespace
}  // namespace deeplight
