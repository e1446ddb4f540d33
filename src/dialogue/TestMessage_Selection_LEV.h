#pragma once
// The 21 levels' dialogue scripts. Each is the data-driven script fixed to
// its level's conversation ("level5" for TestMessage_Selection_LEV5), so a
// level file names the script of its level by the type's name.
#include <string>

#include "dialogue/TestMessage_Selection.h"

namespace deeplight {

template <int Level>
class TestMessage_Selection_LEV : public TestMessage_Selection {
public:
    static constexpr int kLevel = Level;
    TestMessage_Selection_LEV() { conversation = "level" + std::to_string(Level); }
    static void describe(TypeBuilder<TestMessage_Selection_LEV>& t);
};

/// The levels that carry a conversation, in order.
inline constexpr int kConversationLevels[] = {1, 2, 3, 4, 5, 7, 8, 10, 12, 14, 16, 20, 24, 28, 30, 51, 54, 62, 71, 89, 100};

using TestMessage_Selection_LEV1 = TestMessage_Selection_LEV<1>;
using TestMessage_Selection_LEV2 = TestMessage_Selection_LEV<2>;
using TestMessage_Selection_LEV3 = TestMessage_Selection_LEV<3>;
using TestMessage_Selection_LEV4 = TestMessage_Selection_LEV<4>;
using TestMessage_Selection_LEV5 = TestMessage_Selection_LEV<5>;
using TestMessage_Selection_LEV7 = TestMessage_Selection_LEV<7>;
using TestMessage_Selection_LEV8 = TestMessage_Selection_LEV<8>;
using TestMessage_Selection_LEV10 = TestMessage_Selection_LEV<10>;
using TestMessage_Selection_LEV12 = TestMessage_Selection_LEV<12>;
using TestMessage_Selection_LEV14 = TestMessage_Selection_LEV<14>;
using TestMessage_Selection_LEV16 = TestMessage_Selection_LEV<16>;
using TestMessage_Selection_LEV20 = TestMessage_Selection_LEV<20>;
using TestMessage_Selection_LEV24 = TestMessage_Selection_LEV<24>;
using TestMessage_Selection_LEV28 = TestMessage_Selection_LEV<28>;
using TestMessage_Selection_LEV30 = TestMessage_Selection_LEV<30>;
using TestMessage_Selection_LEV51 = TestMessage_Selection_LEV<51>;
using TestMessage_Selection_LEV54 = TestMessage_Selection_LEV<54>;
using TestMessage_Selection_LEV62 = TestMessage_Selection_LEV<62>;
using TestMessage_Selection_LEV71 = TestMessage_Selection_LEV<71>;
using TestMessage_Selection_LEV89 = TestMessage_Selection_LEV<89>;
using TestMessage_Selection_LEV100 = TestMessage_Selection_LEV<100>;

}  // namespace deeplight
