/*
 * Pins down the exact results of small helpers for bytes, text, paths, hashes, maps, number
 * parsing, null checks and ray casts. Most tests run a table of inputs with expected outputs,
 * chosen at the edges: empty, absent, overflowing or cut in mid-character. The tests do not depend
 * on each other, and the last two build an engine fixture because they need live scene objects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/BitConverterExtend.h"
#include "core/DictionaryExtension.h"
#include "core/MD5Utils.h"
#include "core/ObjectExtention.h"
#include "core/PathUtil.h"
#include "core/PhysicsUtils.h"
#include "core/StringUtils.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/SceneObject.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(BitConverterExtendTest, BigEndianOnAnyHost) {
    // 258 is 1 * 256 + 2, so with the highest byte first the last two bytes are 1 and 2.
    EXPECT_EQ(BitConverterExtend::GetBytes(int32_t{258}), (Bytes{0, 0, 1, 2}));
    EXPECT_EQ(BitConverterExtend::ToInt32(Bytes{0, 0, 1, 2}, 0), 258);
    EXPECT_EQ(BitConverterExtend::GetBytes(uint16_t{0xFFFE}), (Bytes{0xFF, 0xFE}));
    // The same two bytes read as 65534 unsigned and as -2 signed.
    EXPECT_EQ(BitConverterExtend::ToUInt16(Bytes{0xFF, 0xFE}, 0), 65534);
    EXPECT_EQ(BitConverterExtend::ToInt16(Bytes{0xFF, 0xFE}, 0), -2);
    EXPECT_EQ(BitConverterExtend::ToUInt64(Bytes{0, 0, 0, 0, 0, 0, 1, 2}, 0), 258u);
    // The first of eight bytes is the highest and is shifted by 56 bits. This fails if the shift
    // is done in 32-bit arithmetic.
    EXPECT_EQ(BitConverterExtend::ToUInt64(Bytes{1, 0, 0, 0, 0, 0, 0, 0}, 0), uint64_t{1} << 56);
    const Bytes ones(8, 0xFF);
    EXPECT_EQ(BitConverterExtend::ToUInt64(ones, 0), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(BitConverterExtend::ToInt64(ones, 0), -1);
    // Offset 1 skips the 9. The set top bit must stay an unsigned value.
    EXPECT_EQ(BitConverterExtend::ToUInt32(Bytes{9, 0x80, 0, 0, 1}, 1), 0x80000001u);  // from an offset
    EXPECT_EQ(BitConverterExtend::GetBytes(int64_t{-2}), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(BitConverterExtend::GetBytes(1.0f), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(BitConverterExtend::ToSingle(Bytes{0x3F, 0x80, 0, 0}, 0), 1.0f);
    EXPECT_EQ(BitConverterExtend::ToDouble(BitConverterExtend::GetBytes(-2.5), 0), -2.5);
    // Start 1 and length 3 pick 2, 3, 4, which come back reversed.
    EXPECT_EQ(BitConverterExtend::CopyAndReverse(Bytes{1, 2, 3, 4, 5}, 1, 3), (Bytes{4, 3, 2}));
}

TEST(BitConverterExtendTest, ReadsPastTheEndAreRefused) {
    EXPECT_THROW(BitConverterExtend::ToInt32(Bytes{1, 2, 3}, 0), std::out_of_range);
    // The array holds two bytes, but from offset 1 only one is left.
    EXPECT_THROW(BitConverterExtend::ToUInt16(Bytes{1, 2}, 1), std::out_of_range);
    // There are enough bytes here; the negative offset alone is the reason for the refusal.
    EXPECT_THROW(BitConverterExtend::ToInt64(Bytes(8, 0), -1), std::out_of_range);
    EXPECT_THROW(BitConverterExtend::CopyAndReverse(Bytes{1, 2}, 1, 2), std::out_of_range);
}

TEST(StringUtilsTest, DisplayWidthCountsUtf16Units) {
    // A UTF-16 unit up to 0x7F is 1 wide and any other unit is 2 wide. "a" plus an emoji is
    // therefore 1 + 2 + 2 = 5, though a reader sees two characters.
    const std::vector<std::pair<std::optional<std::string>, int>> cases = {
        {std::nullopt, 0},
        {"", 0},
        {"abc", 3},
        {"\xE4\xB8\xAD\xE6\x96\x87", 4},  // two CJK characters
        {"\xC3\xA9", 2},                  // e acute: one unit above 0x7F
        {"a\xF0\x9F\x98\x80", 5},         // a character outside the basic plane: two units, 4 wide
        {"\xFF", 2},                      // a malformed byte counts as one replacement character
    };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(StringUtils::GetTextLength(text), width) << text.value_or("<none>");
}

TEST(StringUtilsTest, TrimKeepsTheLongestProperPrefixOfWholeCharacters) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const std::string cjk = "\xE4\xB8\xAD";
    struct Case {
        std::optional<std::string> text;
        int length;
        std::optional<std::string> expected;
    };
    // Widths are those of GetTextLength, and the last unit of the text is dropped even when
    // everything fits. Three CJK characters are 6 wide: limit 4 keeps two of them, while limit 3
    // keeps one because a second would reach 4. With "ab" and an emoji, the emoji needs 2 + 4 = 6,
    // so limit 5 stops after "ab". Absent text stays absent and does not become empty.
    const std::vector<Case> cases = {
        {std::nullopt, 5, std::nullopt},
        {"", 5, ""},
        {"0123456789", 20, "012345678"},  // never the whole text
        {"0123456789", 4, "0123"},
        {"x", 10, ""},
        {cjk + cjk + cjk, 3, cjk},
        {cjk + cjk + cjk, 4, cjk + cjk},
        {"ab" + emoji + "c", 5, "ab"},  // the pair is not split to fill the width
        {"ab" + emoji + "c", 6, "ab" + emoji},
        {"ab" + emoji, 10, "ab"},  // dropping the last unit would split the pair
        {emoji, 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtils::Trim(c.text, c.length), c.expected) << c.text.value_or("<none>") << " " << c.length;
}

TEST(StringUtilsTest, TheSharedBuilderIsReusedAndBounded) {
    auto a = StringUtils::GetStringBuilder(100);
    a->Append("hello");
    // Fetching the shared builder again empties it, so "hello" is gone for the holder of the first
    // pointer too. Text must be taken out before the next fetch.
    auto b = StringUtils::GetStringBuilder(100);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(b->ToString(), "");
    // Fills the shared builder to its limit of 512. One more character throws and leaves the
    // length as it was.
    b->Append(std::string(512, 'x'));
    EXPECT_THROW(b->Append("y"), std::length_error);
    EXPECT_EQ(b->Length(), 512u);
    // A request for 600 does not fit the shared builder, so each such call gets a separate one
    // with room for the full size.
    auto own1 = StringUtils::GetStringBuilder(600);
    auto own2 = StringUtils::GetStringBuilder(600);
    EXPECT_NE(own1.get(), own2.get());
    EXPECT_NE(own1.get(), a.get());
    own1->Append(std::string(600, 'z'));
    EXPECT_EQ(own1->Length(), 600u);
}

TEST(PathUtilTest, CombineAndFormat) {
    // At most one slash is removed from each side of the join before one is put in, so "a//" and
    // "//b" give "a/" + "/" + "/b" = "a///b". An absent second part returns the first without its
    // slash, whereas an empty one still adds the slash.
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::string>> cases = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"},       {"a/", std::nullopt, "a"},
        {"a", "", "a/"},     {"a//", "//b", "a///b"}, {"", "b", "/b"},
    };
    for (const auto& [p1, p2, expected] : cases) EXPECT_EQ(PathUtil::PathCombine(p1, p2), expected) << p1;
    EXPECT_EQ(PathUtil::PathFormat("a\\b\\c/d"), "a/b/c/d");
}

TEST(MD5UtilsTest, UpperCaseHexDigest) {
    EXPECT_EQ(MD5Utils::Encrypt(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5Utils::Encrypt("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The hash is taken over the UTF-8 bytes of the text, three for this one character.
    EXPECT_EQ(MD5Utils::Encrypt("\xE4\xB8\xAD"), "AED1DFBC31703955E64806B799B67645");
}

TEST(DictionaryExtensionTest, MapHelpers) {
    std::map<std::string, int> dict{{"a", 1}};
    const std::vector<std::pair<std::string, int>> more{{"a", 10}, {"b", 2}};
    // Returns the same map, not a copy. With false the existing "a" keeps its 1 and only "b" is
    // added.
    EXPECT_EQ(&DictionaryExtension::AddRange(dict, more, false), &dict);
    EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // With true the incoming value replaces the old one, so "a" goes from 1 to 10.
    DictionaryExtension::AddRange(dict, more, true);
    EXPECT_EQ(dict["a"], 10);
    EXPECT_EQ(DictionaryExtension::TryGet(dict, std::string("b")), 2);
    // A missing key gives the default value, which looks the same as a stored 0.
    EXPECT_EQ(DictionaryExtension::TryGet(dict, std::string("zz")), 0);
}

TEST(DictionaryExtensionTest, AListAsAStackPopsWhatItReturns) {
    std::vector<int> stack;
    // An empty list gives 0 instead of failing, so callers must check for emptiness when 0 is a
    // valid element.
    EXPECT_EQ(DictionaryExtension::Pop(&stack), 0);
    EXPECT_EQ(DictionaryExtension::Peek(&stack), 0);
    EXPECT_TRUE(stack.empty());
    for (int v : {7, 3, 7}) DictionaryExtension::Push(&stack, v);
    DictionaryExtension::Push<int>(nullptr, 5);  // an absent list drops it
    EXPECT_EQ(DictionaryExtension::Peek(&stack), 7);
    // With a repeated element the top one goes, so the order below is kept.
    EXPECT_EQ(DictionaryExtension::Pop(&stack), 7);
    EXPECT_EQ(stack, (std::vector<int>{7, 3}));
    EXPECT_EQ(DictionaryExtension::Pop(&stack), 3);
    EXPECT_EQ(DictionaryExtension::Pop<int>(nullptr), 0);
}

TEST(DictionaryExtensionTest, NumbersFromText) {
    // 7 is the fallback, so it marks the texts that were refused. Outer whitespace and one sign
    // are accepted; trailing letters, inner spaces and a double sign are not. 2147483647 is the
    // largest int, and one more falls back instead of wrapping.
    const std::vector<std::pair<std::optional<std::string>, int>> ints = {
        {"12x", 7},        {" 42 ", 42},      {"-5", -5},    {"+5", 5},
        {"", 7},           {std::nullopt, 7}, {"+-5", 7},    {"2147483647", 2147483647},
        {"2147483648", 7}, {"1 2", 7},        {"\t-0\n", 0},
    };
    for (const auto& [text, expected] : ints)
        EXPECT_EQ(DictionaryExtension::ToInt(text, 7), expected) << text.value_or("<none>");
    // Nine billion does not fit in 32 bits, so this shows that the long form parses the wider
    // range.
    EXPECT_EQ(DictionaryExtension::ToLong("9000000000", 1), 9000000000);
    EXPECT_EQ(DictionaryExtension::ToLong("99999999999999999999", 1), 1);
}

TEST(ObjectExtentionTest, IsNullForAbsentAndDestroyedObjects) {
    kdvtest::EngineFixture env;
    using platform::engine::SceneObject;
    auto* obj = SceneObject::Create("x");
    // The Ref can still be asked about the object after its destruction, when the raw pointer must
    // no longer be used.
    platform::engine::Ref<SceneObject> ref(obj);
    EXPECT_TRUE(ObjectExtention::IsNull(static_cast<const platform::engine::Object*>(nullptr)));
    EXPECT_FALSE(ObjectExtention::IsNull(obj));
    EXPECT_FALSE(ObjectExtention::IsNull(ref));
    SceneObject::Destroy(obj);
    // A frame is run after Destroy before the reference is expected to read as null.
    env.Step();
    EXPECT_TRUE(ObjectExtention::IsNull(ref));
}

}  // namespace

namespace {

TEST(PhysicsUtilsTest, RaycastFindsTheNearestColliderAtAnyDistance) {
    kdvtest::EngineFixture env;
    using platform::engine::SceneObject;
    // The far box is created first, so returning the first collider found instead of the nearest
    // would fail.
    auto* far = SceneObject::Create("far");
    far->AddComponent<platform::engine::BoxCollider>();
    far->transform().SetPosition({0, 0, 5000});
    auto* near = SceneObject::Create("near");
    near->AddComponent<platform::engine::BoxCollider>();
    near->transform().SetPosition({0, 0, 10});
    platform::engine::RaycastHit hit;
    ASSERT_TRUE(PhysicsUtils::Raycast(platform::engine::Ray({0, 0, 0}, {0, 0, 1}), hit));
    // The box is centred at 10 and its front face lies half a unit closer: 10 - 0.5 = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->sceneObject(), near);
    // An inactive object no longer blocks the ray, so the far box is hit at 5000 - 0.5. The
    // tolerance is wider there because floats near 5000 are about 0.0005 apart.
    near->SetActive(false);
    ASSERT_TRUE(PhysicsUtils::Raycast(platform::engine::Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4999.5f, 1e-2f);
    // Both boxes lie on the positive side, so a ray the other way hits nothing.
    EXPECT_FALSE(PhysicsUtils::Raycast(platform::engine::Ray({0, 0, 0}, {0, 0, -1}), hit));
}

}  // namespace
