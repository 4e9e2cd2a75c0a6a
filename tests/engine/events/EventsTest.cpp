/*
 * Checks event delivery: an EventSender<T> hands each sent value to every live EventReceiver<T> in
 * the order they were made, through one EventRegistry<T> per event type that counts receivers and
 * senders; destroyed receivers and senders leave it. A QuietReceiver gets events only while it
 * listens, and after the others. LaterSender<Event, Root> keeps finished FlatBuffers messages
 * until flush, then hands each receiver the event found in each message's root. Receivers write
 * what they get to g_log, which the fixture clears before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventReceiver.h"
#include "engine/events/EventSender.h"
#include "engine/events/LaterSender.h"

namespace {

struct Ping {
    int value;
};
struct Pong {
    std::string text;
};

// Shared by every receiver so a test can check the order across all of them.
std::vector<std::string> g_log;

class PingLogger : public EVT::EventReceiver<Ping> {
public:
    explicit PingLogger(std::string name) : m_name(std::move(name)) {}
    void receive(const Ping& event) override { g_log.push_back(m_name + ":" + std::to_string(event.value)); }

private:
    std::string m_name;
};

// One object that sits in two registries, one per event type, and receives through each.
class BothLogger : public EVT::EventReceiver<Ping>, public EVT::EventReceiver<Pong> {
public:
    void receive(const Ping& event) override { g_log.push_back("both-ping:" + std::to_string(event.value)); }
    void receive(const Pong& event) override { g_log.push_back("both-pong:" + event.text); }
};

class Events : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
};

TEST_F(Events, ReceiversGetEventsInRegistrationOrderWhateverWasCreatedFirst) {
    PingLogger before("before");
    EVT::EventSender<Ping> sender;
    // Registration does not depend on the sender existing: receivers made before and after it both
    // get the event.
    PingLogger after("after");
    sender.send(Ping{1});
    EXPECT_EQ(g_log, (std::vector<std::string>{"before:1", "after:1"}));
}

TEST_F(Events, DestroyedReceiverIsRemovedAndTheOthersKeepTheirOrder) {
    EVT::EventSender<Ping> sender;
    EVT::EventSender<Ping> second;
    PingLogger a("a");
    auto b = std::make_unique<PingLogger>("b");
    PingLogger c("c");
    b.reset();
    sender.send(Ping{2});
    second.send(Ping{3});
    // Both senders reach the same receivers, because receivers register per event type, not per
    // sender; b left the registry when it was destroyed, leaving 2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:2", "c:2", "a:3", "c:3"}));
    EXPECT_EQ(EVT::EventRegistry<Ping>::instance().receiverCount(), 2u);
}

class QuietPingLogger : public EVT::QuietReceiver<Ping> {
public:
    void receive(const Ping& event) override { g_log.push_back("quiet:" + std::to_string(event.value)); }
};

// As a logic state's input reaches it only while the state is current.
TEST_F(Events, AQuietReceiverGetsEventsOnlyWhileItListensAndThenAfterTheOthers) {
    EVT::EventSender<Ping> sender;
    QuietPingLogger quiet;
    PingLogger loud("loud");
    sender.send(Ping{1});
    quiet.listen(true);
    // Listening twice must not register the receiver twice.
    quiet.listen(true);
    sender.send(Ping{2});
    quiet.listen(false);
    sender.send(Ping{3});
    // quiet:2 comes after loud:2 even though quiet was made first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"loud:1", "loud:2", "quiet:2", "loud:3"}));
    // The quiet receiver is not counted once it stops listening, and the repeated listen(true)
    // left no extra entry.
    EXPECT_EQ(EVT::EventRegistry<Ping>::instance().receiverCount(), 1u);
}

TEST_F(Events, SendWithoutReceiversDoesNothing) {
    EVT::EventSender<Ping> sender;
    sender.send(Ping{4});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Events, AReceiverOfTwoTypesGetsEachThroughItsOwnRegistry) {
    EVT::EventSender<Ping> pings;
    EVT::EventSender<Pong> pongs;
    BothLogger both;
    pings.send(Ping{5});
    pongs.send(Pong{"x"});
    EXPECT_EQ(g_log, (std::vector<std::string>{"both-ping:5", "both-pong:x"}));
}

TEST_F(Events, DestroyedSenderLeavesTheRegistry) {
    // The registry is shared by all tests, so the count is compared with what it was before rather
    // than with zero.
    const size_t senders = EVT::EventRegistry<Pong>::instance().senderCount();
    { EVT::EventSender<Pong> sender; }
    EXPECT_EQ(EVT::EventRegistry<Pong>::instance().senderCount(), senders);
}

// A hand-built message root whose field 1 holds the event, as the game's event root does.
struct TestRoot : private flatbuffers::Table {
    // Vtable offset 6 is field 1 and offset 4 is field 0, since FlatBuffers puts field n at 4 +
    // 2n.
    const void* value() const { return GetPointer<const void*>(6); }
};
struct TestEvent : private flatbuffers::Table {
    int32_t number() const { return GetField<int32_t>(4, 0); }
};

class TestEventLogger : public EVT::EventReceiver<TestEvent> {
public:
    void receive(const TestEvent& event) override { g_log.push_back("later:" + std::to_string(event.number())); }
};

// The event table is built first, because FlatBuffers needs a child finished before a parent can
// refer to it; the root then gets a ubyte 1 in field 0 and the event's offset in field 1.
std::unique_ptr<flatbuffers::FlatBufferBuilder> finishedMessage(int32_t number) {
    auto builder = std::make_unique<flatbuffers::FlatBufferBuilder>();
    const auto eventStart = builder->StartTable();
    builder->AddElement<int32_t>(4, number, 0);
    const flatbuffers::Offset<void> event(builder->EndTable(eventStart));
    const auto rootStart = builder->StartTable();
    builder->AddElement<uint8_t>(4, 1, 0);
    builder->AddOffset(6, event);
    builder->Finish(flatbuffers::Offset<void>(builder->EndTable(rootStart)));
    return builder;
}

TEST_F(Events, LaterSenderDeliversQueuedMessagesAtFlushThenEmpties) {
    using Later = EVT::LaterSender<TestEvent, TestRoot>;
    TestEventLogger logger;
    // Flushing an empty queue delivers nothing.
    Later::instance().flush();
    EXPECT_TRUE(g_log.empty());
    Later::instance().queue(finishedMessage(7));
    Later::instance().queue(finishedMessage(8));
    EXPECT_TRUE(g_log.empty());
    Later::instance().flush();
    // The second flush delivers nothing again, since the first emptied the queue; the messages
    // arrive in the order they were queued.
    Later::instance().flush();
    EXPECT_EQ(g_log, (std::vector<std::string>{"later:7", "later:8"}));
}

}  // namespace
