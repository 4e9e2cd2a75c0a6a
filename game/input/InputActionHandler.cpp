/*
 * Turns fired input actions into game events and checks actions while configurations load.
 * handleAction switches on the kind in the action's code and sends one FlatBuffers event through
 * the handler's own event senders. sendNew wraps each table in an Event built in a fresh arena.
 * actionFault checks the name, then the parameter, then, when an app context is set, whether the
 * current screens act on the action. directionBits parses direction words for both the load-time
 * reader and the check.
 */
#include "game/input/InputActionHandler.h"

#include <unordered_map>
#include <vector>

#include "engine/shell/AppContext.h"
#include "engine/util/Text.h"
#include "game/config/ConfigReaders.h"
#include "game/input/ActionParameterCheck.h"
#include "game/input/InputAction.h"
#include "game/input/MessageArena.h"
#include "game/input/ScreenActionCheck.h"

namespace Zelmo {
namespace {

using Builder = flatbuffers::FlatBufferBuilder;
using Text = flatbuffers::Offset<flatbuffers::String>;

// Builds one message and delivers its event table; the message dies with the builder, so
// receivers copy what they keep. It is built in an arena of its own, as a receiver may fire
// actions in turn.
template <typename T, typename BuildTable>
void sendNew(EVT::EventSender<T>& sender, BuildTable buildTable) {
    // A fresh arena is made on each call, so a receiver that fires another action builds its
    // message in a new arena instead of writing over this one.
    MessageArena arena;
    Builder builder(MessageArena::kBytes, &arena);
    const flatbuffers::Offset<T> table = buildTable(builder);
    builder.Finish(CreateEvent(builder, EventTypeTraits<T>::enum_value, table.Union()));
    // The receiver gets a reference into the builder's buffer, which is valid only until this
    // function returns.
    sender.send(*static_cast<const T*>(GetEvent(builder.GetBufferPointer())->value()));
}

// The menu events share one shape: a direction of change and a text.
template <typename T>
using MakeMenuTable = flatbuffers::Offset<T> (*)(Builder&, bool, Text);

template <typename T>
void sendMenu(EVT::EventSender<T>& sender, MakeMenuTable<T> make, bool increase, const std::string& text) {
    // The string is created as an argument, before make starts its table, because FlatBuffers
    // cannot build a string while a table is open.
    sendNew(sender, [&](Builder& b) { return make(b, increase, b.CreateString(text)); });
}

template <typename T>
using MakeTextTable = flatbuffers::Offset<T> (*)(Builder&, Text);

template <typename T>
void sendText(EVT::EventSender<T>& sender, MakeTextTable<T> make, const std::string& text) {
    sendNew(sender, [&](Builder& b) { return make(b, b.CreateString(text)); });
}

// A button number outside 0 to kPlayerButtonCount - 1, such as -1, is dropped without an event.
void sendButton(EVT::EventSender<ActionEvent>& sender, int button, bool pressed) {
    // Receivers index the player's buttons with it.
    if (button < 0 || button >= kPlayerButtonCount) return;
    sendNew(sender, [&](Builder& b) { return CreateActionEvent(b, button, pressed); });
}

void sendMove(EVT::EventSender<MoveEvent>& sender, int32_t bits, bool pressed) {
    // A value of 0 means no direction (unknown words at load), so nothing is sent. Valid bits use
    // only the low four bits, so the uint8_t cast keeps them all.
    if (bits == 0) return;
    sendNew(sender, [&](Builder& b) { return CreateMoveEvent(b, pressed, uint8_t(bits)); });
}

// These fixed texts replace the parameter in the video events.
const std::string kResolution = "RES";
const std::string kToggle = "TOGGLE";

}  // namespace

std::optional<uint8_t> directionBits(const std::string& words) {
    // Words are split on blanks, and the empty pieces left by double blanks are skipped. For
    // example, "UP RT" gives 1 | 8 = 9. "UP up" gives nothing, because lowercase words are
    // unknown, and a repeated word only sets its bit again.
    static const std::unordered_map<std::string, uint8_t> s_bits = {{"UP", 1}, {"DN", 2}, {"LF", 4}, {"RT", 8}};
    std::vector<std::string> wordList;
    Util::split(words, " ", wordList);
    uint8_t bits = 0;
    for (const auto& word : wordList) {
        if (word.empty()) continue;
        const auto it = s_bits.find(word);
        if (it == s_bits.end()) return std::nullopt;
        bits |= it->second;
    }
    // An empty text, or one of blanks only, names no direction.
    if (bits == 0) return std::nullopt;
    return bits;
}

std::string InputActionHandler::actionFault(const Input::ActionSite& site, const Input::ActionId& action) const {
    // An unknown name is reported before its parameter is read.
    if (actionKindOf(action.getName()) == ActionKind::None) return "\"" + action.getName() + "\" is no action";
    const std::string fault = actionParameterFault(action);
    // Without an app context, the screen check is skipped and the parameter fault, possibly empty,
    // is returned.
    if (!fault.empty() || !m_context) return fault;
    std::vector<std::string> inputNames;
    // The names of all input configurations, read with kNoInputMethod, let screenActionFault look
    // up the configurations that the current screens show.
    for (const InputEntry& input : readInputs(kNoInputMethod)) inputNames.push_back(input.name);
    return screenActionFault(m_context->logicController(), inputNames, site, action);
}

Input::ActionCode InputActionHandler::codeOf(const Input::ActionId& action) const { return readActionCode(action); }

void InputActionHandler::handleAction(const Input::ActionId& action) {
    const Input::ActionCode& code = action.code();
    const std::string& param = action.getParam();
    switch (ActionKind(code.kind)) {
        // Unknown names, which actionFault rejects at load, do nothing when fired.
        case ActionKind::None:
            return;
        case ActionKind::LogicReturn:
            return sendText<LogicReturnEvent>(*this, CreateLogicReturnEvent, param);
        case ActionKind::StartAction:
            return sendButton(*this, code.whole, true);
        case ActionKind::StopAction:
            return sendButton(*this, code.whole, false);
        case ActionKind::StartMove:
            return sendMove(*this, code.whole, true);
        case ActionKind::StopMove:
            return sendMove(*this, code.whole, false);
        case ActionKind::SoundInc:
            return sendMenu<MenuSoundEvent>(*this, CreateMenuSoundEvent, true, param);
        case ActionKind::SoundDec:
            return sendMenu<MenuSoundEvent>(*this, CreateMenuSoundEvent, false, param);
        case ActionKind::ResInc:
            return sendMenu<MenuVideoEvent>(*this, CreateMenuVideoEvent, true, kResolution);
        case ActionKind::ResDec:
            return sendMenu<MenuVideoEvent>(*this, CreateMenuVideoEvent, false, kResolution);
        case ActionKind::ToggleFull:
            // ToggleFull always sends false as its direction; only the TOGGLE text sets it apart
            // from ResDec.
            return sendMenu<MenuVideoEvent>(*this, CreateMenuVideoEvent, false, kToggle);
        case ActionKind::PageInc:
            return sendMenu<MenuPageEvent>(*this, CreateMenuPageEvent, true, param);
        case ActionKind::PageDec:
            return sendMenu<MenuPageEvent>(*this, CreateMenuPageEvent, false, param);
        case ActionKind::IntroSpeed:
            // The speed was parsed at load, so the parameter text is not read here.
            return sendNew<IntroSpeedEvent>(*this, [&](Builder& b) { return CreateIntroSpeedEvent(b, code.number); });
        case ActionKind::OptionInc:
            return sendMenu<MenuOptionEvent>(*this, CreateMenuOptionEvent, true, param);
        case ActionKind::OptionDec:
            return sendMenu<MenuOptionEvent>(*this, CreateMenuOptionEvent, false, param);
        case ActionKind::GotoPageArea:
            return sendText<GotoPageAreaEvent>(*this, CreateGotoPageAreaEvent, param);
    }
}

}  // namespace Zelmo
