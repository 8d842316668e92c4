// The frame codec: layout, counters, scramble, compression, reassembly and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/connection/Constants.h"
#include "net/connection/NetworkAnalyze.h"
#include "net/connection/NetworkHelper.h"
#include "net/connection/ScrambleConfig.h"
#include "platform/engine/EngineLog.h"

namespace {

using namespace KDV::Network;
using Bytes = std::vector<uint8_t>;
using platform::engine::LogCapture;
using platform::engine::LogType;

// Holds copies of the command and payload, so a test can look at them after Decode has returned.
struct Message {
    std::string cmd;
    Bytes data;
};

// A connection that records what its codec hands it.
class RecordingChannel : public INetworkChannel {
public:
    std::vector<Message> messages;
    std::vector<DisconnectType> disconnects;
    // Lets a test act in the middle of Decode, for example by clearing the codec or throwing.
    std::function<void(const Message&)> onMessage;
    void DispatchMessage(const std::string& cmd, const Bytes& data) override {
        // Stored before the hook runs, so a message whose callback throws is still counted.
        messages.push_back({cmd, data});
        if (onMessage) onMessage(messages.back());
    }
    void DisConnect(DisconnectType type) override { disconnects.push_back(type); }
};

// Gives the same bytes for the same size, so a test can build the expected payload anew. It starts
// 0, 131, 6, and the shifted term moves the sequence on by one every 512 bytes: b[512] is 1 where
// b[0] is 0.
Bytes Pattern(size_t size) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>((i * 131 + (i >> 9)) & 0xFF);
    return b;
}

// The command length is in bytes 4 and 5, high byte first, and the data length follows the
// command. For a 13-byte command it fills bytes 19 to 22 and the payload starts at 23.
int32_t LengthField(const Bytes& frame) {
    const size_t n = (frame[4] << 8) | frame[5];
    return static_cast<int32_t>((uint32_t(frame[6 + n]) << 24) | (uint32_t(frame[7 + n]) << 16) |
                                (uint32_t(frame[8 + n]) << 8) | frame[9 + n]);
}

// A frame with a hand-made length field and payload bytes.
Bytes RawFrame(uint8_t head, uint8_t summary, const std::string& cmd, int32_t length, const Bytes& payload) {
    // The length is written as given and never compared with the payload, so a test can announce
    // bytes that do not follow. The payload must already be scrambled.
    Bytes f;
    f.reserve(10 + cmd.size() + payload.size());
    for (uint8_t b : {uint8_t{0x1D}, uint8_t{0xEF}, head, summary, static_cast<uint8_t>(cmd.size() >> 8),
                      static_cast<uint8_t>(cmd.size())})
        f.push_back(b);
    for (char c : cmd) f.push_back(static_cast<uint8_t>(c));
    // Converted to unsigned so that the shifts also work for negative lengths: -1 becomes four
    // bytes of 0xFF.
    const auto v = static_cast<uint32_t>(length);
    for (int s = 24; s >= 0; s -= 8) f.push_back(static_cast<uint8_t>(v >> s));
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

struct CodecPair {
    // The channels are declared before the codecs because members are initialised in this order
    // and each codec is given a reference to its channel.
    RecordingChannel sendSide, receiveSide;
    NetworkAnalyze sender{sendSide};
    NetworkAnalyze receiver{receiveSide};
};

TEST(NetworkAnalyze, RoundTripsAcrossTheCompressionThreshold) {
    struct Case {
        size_t size;
        uint8_t head;
    };
    // 4095 and 4096 lie on either side of the compression threshold; head is 1 when the payload
    // was compressed.
    for (const Case c : {Case{0, 0}, Case{7, 0}, Case{4095, 0}, Case{4096, 1}, Case{1 << 20, 1}}) {
        SCOPED_TRACE(c.size);
        CodecPair pair;
        const Bytes data = Pattern(c.size);
        const Bytes frame = pair.sender.Encode("Login.Request", data);
        EXPECT_EQ(frame[2], c.head);
        // The field counts the payload bytes actually in the frame, after compression. What is
        // subtracted is the 10 fixed bytes and the 13 of "Login.Request".
        EXPECT_EQ(static_cast<size_t>(LengthField(frame)), frame.size() - 10 - 13);
        if (c.head == 0) {
            EXPECT_EQ(static_cast<size_t>(LengthField(frame)), c.size);
        }
        pair.receiver.Decode(frame);
        ASSERT_EQ(pair.receiveSide.messages.size(), 1u);
        EXPECT_EQ(pair.receiveSide.messages[0].cmd, "Login.Request");
        EXPECT_EQ(pair.receiveSide.messages[0].data, data);
        EXPECT_TRUE(pair.receiveSide.disconnects.empty());
        EXPECT_EQ(pair.receiver.bufferedByteCount(), 0u);
    }
}

TEST(NetworkAnalyze, EmptyFrameIsTheTenFixedBytes) {
    RecordingChannel ch;
    NetworkAnalyze codec(ch);
    // Two marker bytes, head, summary, two bytes of command length and four of data length.
    EXPECT_EQ(codec.Encode("", {}), (Bytes{0x1D, 0xEF, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Even an empty frame moves the send counter on, so the receiver has to count it as well.
    EXPECT_EQ(codec.sndKey(), 1);
}

TEST(NetworkAnalyze, PayloadIsScrambledAndSummaryCoversItsPlainBytes) {
    RecordingChannel ch;
    NetworkAnalyze codec(ch);
    const Bytes data = {1, 2, 3, 250};
    const Bytes frame = codec.Encode("c", data);
    // The counter goes up before the key is taken, so the first frame uses the key for 1 and not
    // for 0.
    const uint8_t key = ScrambleConfig::Current().FrameKey(1);
    // The payload starts at 11: ten fixed bytes and the one-byte command.
    for (size_t i = 0; i < data.size(); ++i) EXPECT_EQ(frame[11 + i], codec.EncryptByte(data[i], key));
    // The summary is the byte sum of the plain payload, cut to eight bits and then scrambled with
    // the same key. Here 1 + 2 + 3 + 250 is 256, which leaves 0.
    EXPECT_EQ(frame[3], codec.EncryptByte(static_cast<uint8_t>(1 + 2 + 3 + 250), key));
}

TEST(NetworkAnalyze, CountersRunPerDirectionAndRestartAfterClear) {
    CodecPair pair;
    Bytes stream;
    Bytes firstFrame;
    for (int i = 0; i < 5; ++i) {
        auto f = pair.sender.Encode("n", Pattern(20));
        if (i == 0) firstFrame = f;
        stream.insert(stream.end(), f.begin(), f.end());
    }
    EXPECT_EQ(pair.sender.sndKey(), 5);
    // Encoding leaves the receive counter alone, so traffic in one direction cannot disturb the
    // keys of the other.
    EXPECT_EQ(pair.sender.rcvKey(), 0);
    pair.receiver.Decode(stream);
    EXPECT_EQ(pair.receiver.rcvKey(), 5);
    EXPECT_EQ(pair.receiveSide.messages.size(), 5u);
    EXPECT_NE(pair.sender.Encode("n", Pattern(20)), firstFrame);  // key of counter 6 differs

    // A new connection: both directions start again at counter value 1.
    pair.sender.Clear();
    pair.receiver.Clear();
    EXPECT_EQ(pair.sender.sndKey(), 0);
    EXPECT_EQ(pair.receiver.rcvKey(), 0);
    const Bytes again = pair.sender.Encode("n", Pattern(20));
    // Same content and same counter value give the same bytes, which shows that Clear really took
    // the counter back to its start.
    EXPECT_EQ(again, firstFrame);
    pair.receiver.Decode(again);
    EXPECT_EQ(pair.receiveSide.messages.size(), 6u);
    EXPECT_TRUE(pair.receiveSide.disconnects.empty());
}

TEST(NetworkAnalyze, CountersWrapAfterTheMaximum) {
    ScrambleConfig config = ScrambleConfig::Current();
    // A tiny maximum makes the wrap visible within five frames: the counter reaches 2, then
    // continues with 0 and 1.
    config.wrapMaximum = 2;
    RecordingChannel a, b;
    NetworkAnalyze sender(a, config), receiver(b, config);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // Each frame is decoded right after it is made, so both counters have to wrap at the same
        // frame; otherwise the keys would differ and the summary check would close the channel.
        receiver.Decode(sender.Encode("w", Pattern(9)));
        seen.push_back(sender.sndKey());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(b.messages.size(), 5u);
    EXPECT_TRUE(b.disconnects.empty());
}

TEST(NetworkAnalyze, FrameSplitAtEveryPositionIsDispatchedOnceAtItsLastByte) {
    // 40 bytes travel plain, while 5000 are over the threshold and travel compressed.
    for (size_t payload : {size_t{40}, size_t{5000}}) {
        RecordingChannel a;
        NetworkAnalyze sender(a);
        const Bytes frame = sender.Encode("split.cmd", Pattern(payload));
        // The short frame is cut at every position and the long one at every seventh, which keeps
        // the number of runs down.
        const size_t step = payload > 1000 ? 7 : 1;
        for (size_t cut = 1; cut < frame.size(); cut += step) {
            RecordingChannel b;
            // A new receiver for each cut, because the frame was made with the key for counter 1
            // and a used receiver would expect the next one.
            NetworkAnalyze receiver(b);
            // The early cuts fall inside the header, even between the two marker bytes, so the
            // decoder must wait there as well as inside the payload.
            receiver.Decode(frame.data(), cut);
            ASSERT_TRUE(b.messages.empty()) << cut;
            receiver.Decode(frame.data() + cut, frame.size() - cut);
            ASSERT_EQ(b.messages.size(), 1u) << cut;
            EXPECT_EQ(b.messages[0].data, Pattern(payload));
        }
    }
}

TEST(NetworkAnalyze, ThreeChunksAndByteByByte) {
    RecordingChannel a, b;
    NetworkAnalyze sender(a), receiver(b);
    const Bytes frame = sender.Encode("bytes", Pattern(33));
    for (size_t i = 0; i < frame.size(); ++i) {
        // Checked before each byte is passed in, so a message dispatched before the last byte
        // would be caught.
        EXPECT_TRUE(b.messages.empty());
        receiver.Decode(&frame[i], 1);
    }
    EXPECT_EQ(b.messages.size(), 1u);
}

TEST(NetworkAnalyze, SeveralFramesInOneChunkInOrderAndTrailingPartialWaits) {
    RecordingChannel a, b;
    NetworkAnalyze sender(a), receiver(b);
    Bytes chunk;
    for (int i = 0; i < 4; ++i) {
        auto f = sender.Encode("m" + std::to_string(i), Pattern(10 + i));
        chunk.insert(chunk.end(), f.begin(), f.end());
    }
    const Bytes last = sender.Encode("tail", Pattern(100));
    // The whole frame is 10 + 4 + 100 = 114 bytes, so 64 are still to come. The 50 here must stay
    // buffered while the four complete frames are dispatched.
    chunk.insert(chunk.end(), last.begin(), last.begin() + 50);
    receiver.Decode(chunk);
    ASSERT_EQ(b.messages.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.messages[i].cmd, "m" + std::to_string(i));
    EXPECT_EQ(receiver.bufferedByteCount(), 50u);
    receiver.Decode(last.data() + 50, last.size() - 50);
    ASSERT_EQ(b.messages.size(), 5u);
    EXPECT_EQ(b.messages[4].cmd, "tail");
}

TEST(NetworkAnalyze, HeadOtherThanOneIsPlain) {
    RecordingChannel a, b;
    NetworkAnalyze sender(a), receiver(b);
    Bytes frame = sender.Encode("h2", Pattern(12));
    // The summary covers only the payload, so changing the head does not break the frame. Only the
    // value 1 means compressed data.
    frame[2] = 2;
    receiver.Decode(frame);
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_EQ(b.messages[0].data, Pattern(12));
}

TEST(NetworkAnalyze, InvalidUtf8InTheCommandBecomesReplacementCharacters) {
    RecordingChannel a, b;
    NetworkAnalyze sender(a), receiver(b);
    // 0xFF can never occur in UTF-8, and 0xC3 starts a two-byte character that is not finished.
    // Each becomes one U+FFFD, which is EF BF BD in UTF-8.
    receiver.Decode(sender.Encode(std::string("ok\xFF\xC3", 4), {}));
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_EQ(b.messages[0].cmd, "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Every bad stream closes the connection with its reason and a warning, dispatches nothing
// of the bad frame and leaves nothing buffered.
TEST(NetworkAnalyze, BadInputClosesCleanlyWithItsReason) {
    RecordingChannel scratch;
    NetworkAnalyze maker(scratch);
    auto scrambled = [&](Bytes payload) {
        // A fresh codec scrambles with the first key, which is the one a fresh receiver expects.
        // With any other key the summary would fail before the case under test is reached.
        NetworkAnalyze fresh(scratch);
        const uint8_t summary = fresh.Encrypt(payload);
        return std::make_pair(summary, payload);
    };
    // Zeros compress to very little, so the length field passes its check and only inflating shows
    // that the data is one byte over the limit.
    auto [tooBigSummary, tooBigPayload] =
        scrambled(NetworkHelper::Compress(Bytes(Constants::DEFAULT_CACHE_BUFF_SIZE + 1, 0)));
    auto [badGzipSummary, badGzipPayload] = scrambled(Bytes{'n', 'o', 't', 'g', 'z'});

    struct Case {
        const char* name;
        Bytes stream;
        DisconnectType reason;
        std::string warning;
    };
    Bytes badMagic = maker.Encode("x", Pattern(3));
    badMagic[0] = 0x12;
    badMagic[1] = 0x34;
    // Uses its own codec because maker has already sent a frame, and this one needs the first key
    // so that only the summary is wrong.
    Bytes badSummary = NetworkAnalyze(scratch).Encode("x", Pattern(3));
    // An exclusive or with a nonzero value always changes the byte, so the summary cannot match by
    // chance. The warning quotes the byte as it was received.
    const uint8_t sentSummary = static_cast<uint8_t>(badSummary[3] ^ 0x55);
    badSummary[3] = sentSummary;
    const std::vector<Case> cases = {
        {"magic", badMagic, DisconnectType::ReceiveMessage, "Close channel because of magic not match: 0x1234"},
        {"summary", badSummary, DisconnectType::Summary,
         "Close channel because of invalid summary:" + std::to_string(sentSummary)},
        {"negative length", RawFrame(0, 0, "neg", -1, {}), DisconnectType::ReceiveMessage,
         "Close channel because of invalid data length:-1"},
        {"huge length", RawFrame(0, 0, "big", Constants::DEFAULT_CACHE_BUFF_SIZE + 1, {}),
         DisconnectType::ReceiveMessage, "Close channel because of invalid data length:4194305"},
        {"invalid gzip", RawFrame(1, badGzipSummary, "gz", 5, badGzipPayload), DisconnectType::ReceiveMessage,
         "Close channel because of invalid compressed data:invalid gzip data"},
        {"inflates too far",
         RawFrame(1, tooBigSummary, "gz", static_cast<int32_t>(tooBigPayload.size()), tooBigPayload),
         DisconnectType::ReceiveMessage, "Close channel because of invalid compressed data:inflated payload larger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& warning = c.warning;
        LogCapture log;
        RecordingChannel b;
        NetworkAnalyze receiver(b);
        Bytes stream = c.stream;
        // Closing takes the counter back to 0, and this frame carries the first key, so it would
        // decode without error if the receiver read on. An empty message list therefore proves
        // that the rest of the chunk was dropped.
        const Bytes good = NetworkAnalyze(scratch).Encode("after", Pattern(4));
        stream.insert(stream.end(), good.begin(), good.end());  // must not be reached
        receiver.Decode(stream);
        EXPECT_TRUE(b.messages.empty());
        ASSERT_EQ(b.disconnects.size(), 1u);
        EXPECT_EQ(b.disconnects[0], c.reason);
        EXPECT_TRUE(log.Contains(LogType::Warning, warning)) << warning;
        EXPECT_EQ(receiver.bufferedByteCount(), 0u);
        EXPECT_EQ(receiver.rcvKey(), 0);
    }
}

TEST(NetworkAnalyze, HugeLengthIsRefusedBeforeItsBytesArrive) {
    LogCapture log;
    RecordingChannel b;
    NetworkAnalyze receiver(b);
    // The header alone is enough for the refusal. A receiver that waited for the announced payload
    // would go on buffering towards two gigabytes.
    receiver.Decode(RawFrame(0, 0, "big", INT32_MAX, {}));
    ASSERT_EQ(b.disconnects.size(), 1u);
    EXPECT_EQ(receiver.bufferedByteCount(), 0u);
}

TEST(NetworkAnalyze, EncodeRefusesWhatTheFrameCannotCarry) {
    RecordingChannel a;
    NetworkAnalyze codec(a);
    // The command length has two bytes, so 65535 is the largest that fits and 65536 is refused.
    EXPECT_THROW(codec.Encode(std::string(65536, 'c'), {}), FrameError);
    EXPECT_THROW(codec.Encode("c", Bytes(Constants::DEFAULT_CACHE_BUFF_SIZE + 1)), FrameError);
    // A refused frame must not use up a counter value, or the next frame would carry a key one
    // ahead of the receiver's.
    EXPECT_EQ(codec.sndKey(), 0);
    const Bytes longest = codec.Encode(std::string(65535, 'c'), {});
    EXPECT_EQ(longest.size(), 10u + 65535u);
    RecordingChannel b;
    NetworkAnalyze receiver(b);
    receiver.Decode(longest);
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_EQ(b.messages[0].cmd.size(), 65535u);
}

TEST(NetworkAnalyze, ClosingInsideTheMessageCallbackStopsTheChunk) {
    RecordingChannel a, b;
    NetworkAnalyze sender(a), receiver(b);
    // Clearing empties the buffer while Decode is still working through it, so Decode has to
    // notice this and leave the second frame alone.
    b.onMessage = [&](const Message&) { receiver.Clear(); };
    Bytes chunk = sender.Encode("one", {});
    const Bytes two = sender.Encode("two", {});
    chunk.insert(chunk.end(), two.begin(), two.end());
    receiver.Decode(chunk);
    ASSERT_EQ(b.messages.size(), 1u);
    EXPECT_EQ(receiver.bufferedByteCount(), 0u);
}

TEST(NetworkAnalyze, ThrowingMessageCallbackIsLoggedAndTheNextFrameRuns) {
    LogCapture log;
    RecordingChannel a, b;
    NetworkAnalyze sender(a), receiver(b);
    b.onMessage = [](const Message& m) {
        // The exception must not leave Decode, or the frame behind it in the same chunk would be
        // lost.
        if (m.cmd == "bad") throw std::runtime_error("script failed");
    };
    Bytes chunk = sender.Encode("bad", {});
    const Bytes next = sender.Encode("next", {});
    chunk.insert(chunk.end(), next.begin(), next.end());
    receiver.Decode(chunk);
    EXPECT_EQ(b.messages.size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Error, "script failed"));
}

TEST(NetworkHelper, CompressionDecisionAndGzipRoundTrip) {
    EXPECT_FALSE(NetworkHelper::NeedCompress(4095));
    EXPECT_TRUE(NetworkHelper::NeedCompress(4096));
    // Empty input gives empty output in both directions, without even a gzip header.
    EXPECT_TRUE(NetworkHelper::Compress({}).empty());
    EXPECT_TRUE(NetworkHelper::Decompress({}).empty());
    const Bytes data = Pattern(100000);
    const Bytes gz = NetworkHelper::Compress(data);
    ASSERT_GE(gz.size(), 2u);
    // 1F 8B is the marker at the start of every gzip stream.
    EXPECT_EQ(gz[0], 0x1F);
    EXPECT_EQ(gz[1], 0x8B);
    EXPECT_EQ(NetworkHelper::Decompress(gz), data);
    Bytes truncated(gz.begin(), gz.begin() + gz.size() / 2);
    EXPECT_THROW(NetworkHelper::Decompress(truncated), FrameError);
    // The limit is inclusive: 100000 bytes are refused at 99999 and accepted at exactly 100000.
    EXPECT_THROW(NetworkHelper::Decompress(gz, 99999), FrameError);
    EXPECT_EQ(NetworkHelper::Decompress(gz, 100000), data);
}

TEST(ScrambleConfig, ByteTransformIsInvertibleForEveryKey) {
    const ScrambleConfig& c = ScrambleConfig::Current();
    // Covers all 65536 pairs of key and value. The loops count in int because a uint8_t would wrap
    // from 255 to 0 and never end.
    for (int key = 0; key < 256; ++key)
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(c.DecryptByte(c.EncryptByte(static_cast<uint8_t>(v), static_cast<uint8_t>(key)),
                                    static_cast<uint8_t>(key)),
                      v);
}

TEST(ScrambleConfig, ParseAcceptsOnlyTheFullRecord) {
    auto ok = ScrambleConfig::Parse("wrap=100;mul=3;add=4;rot=5");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->wrapMaximum, 100);
    // The key is the counter times mul plus add: 2 * 3 + 4 = 10.
    EXPECT_EQ(ok->FrameKey(2), 10);
    // In turn: empty text, a missing rot, a wrap of 0, a mul too large for a byte, a rot of 8, a
    // value that is not a number, and an extra field.
    for (const char* bad : {"", "wrap=1;mul=1;add=1", "wrap=0;mul=1;add=1;rot=1", "wrap=1;mul=256;add=1;rot=1",
                            "wrap=1;mul=1;add=1;rot=8", "wrap=x;mul=1;add=1;rot=1", "wrap=1;mul=1;add=1;rot=1;z=2"})
        EXPECT_FALSE(ScrambleConfig::Parse(bad)) << bad;
}

}  // namespace
