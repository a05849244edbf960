#include "asset_tour.h"

#include <cstdio>
#include <stdexcept>

#include "game_session.h"
#include "room_table.h"

namespace testing_support {

namespace {

constexpr double kTopOfFrame = 768;

std::string picture(const char* format, int a, int b = 0, int c = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b, c);
    return name;
}

// The store for the tour: every room open, the items before the offered one
// bought in look 1, one coin short of its price, so that the coin panel's
// pop-up offers the hidden-object scene, whose award then pays for it.
std::vector<std::string> presetsOf(const Tour& tour) {
    const RoomTable* room = findRoomTable(tour.room);
    if (!room) throw std::runtime_error("no room " + std::to_string(tour.room));
    std::vector<std::string> args = {"--trace", "--store", "isFirst=1", "--store", "OpenLevelNo=5"};
    const auto preset = [&](const std::string& entry) { args.insert(args.end(), {"--store", entry}); };
    preset(picture("LevelItemComplete%d=%d", tour.room, tour.item - 1));
    for (int i = 1; i < tour.item; ++i) preset(picture("LevelItemApply%d_%d=1", tour.room, i));
    preset("TotalGameCoin=" + std::to_string(room->items[tour.item - 1].price - 1));
    return args;
}

// Plays the tour through a session, keeping every command it sends.
class Recorder {
public:
    Recorder(const std::filesystem::path& data, const std::vector<std::string>& args) : game_(data, args) {}

    void send(const std::string& commands) {
        script_ += commands + "\n";
        game_.run(commands);
    }
    void tap(const std::string& stateValue) { send("tap " + positionOf(stateValue)); }
    void tap(double x, double y) { send("tap " + std::to_string(x) + " " + std::to_string(y)); }
    void wait(double seconds) { send("wait " + std::to_string(seconds)); }
    std::map<std::string, std::string> state() { return game_.state(); }
    std::string finish() {
        send("quit");
        return script_;
    }
    GameSession& game() { return game_; }

private:
    GameSession game_;
    std::string script_;
};

bool onScreen(const std::string& stateValue) {
    const std::vector<std::string> f = fieldsOf(stateValue);
    return f.size() >= 2 && std::stod(f[1]) < kTopOfFrame;
}

void expectScreen(Recorder& r, const std::string& screen, const char* step) {
    if (r.state()["screen"] != screen)
        throw std::runtime_error(std::string("the tour did not reach ") + screen + " after " + step);
}

void playRoom(Recorder& r, const Tour& tour) {
    r.tap(r.state()["thumb" + std::to_string(tour.item)]);  // one coin short: the pop-up
    r.send("wait 0.6");
    r.tap(r.state()["popup_play"]);
    r.send("wait 1.6");  // the level's touches come on at 1.5 s
    if (!playHiddenObjectLevel(r))
        throw std::runtime_error("the tour could not play the hidden-object level");
    r.send("wait 1.8");  // back in the room: the award covers the price, coins fly, the panel comes
    r.tap(r.state()["variant" + std::to_string(tour.look)]);
    r.send("wait 0.5");
    r.tap(r.state()["done_btn"]);
    r.send("wait 4");
    if (onScreen(r.state()["next_btn"])) {  // the room is finished: on to the next one
        r.tap(r.state()["next_btn"]);
        r.send("wait 0.5");
        for (int i = 0; i < 20 && r.state()["screen"] == "Loading_AD"; ++i) r.send("wait 0.5");
        r.send("wait 2");
    }
}

}  // namespace

Tour tourFor(const std::string& file) {
    int room = 0, item = 0, look = 0;
    char end = 0;
    if (std::sscanf(file.c_str(), "Vel_Thumb_%d_%d_%d.pn%c", &room, &item, &look, &end) == 4)
        return {room, item, 1};
    if (std::sscanf(file.c_str(), "Vel_Use_%d_%d_%d.pn%c", &room, &item, &look, &end) == 4)
        return {room, look >= 2 ? item : 1, look >= 2 ? look : 1};
    if (std::sscanf(file.c_str(), "Vel_Thumb_%d_%d.pn%c", &room, &item, &end) == 3 ||
        std::sscanf(file.c_str(), "Vel_%d_Bg_Up.pn%c", &room, &end) == 2)
        return {room, 1, 1};
    // The loading screen comes between a finished room and the next.
    if (file.starts_with("loading_ani_") || file.starts_with("LaodingLabel_Animation_") ||
        file == "HO_More_button.png" || file == "HO_Nxt_button.png")
        return {1, kItemsPerRoom, 1};
    return {};
}

RecordedTour recordTour(const Tour& tour, const std::filesystem::path& pack) {
    RecordedTour recorded;
    recorded.arguments = presetsOf(tour);
    TempDir data;
    std::vector<std::string> args = recorded.arguments;
    args.insert(args.end(), {"--assets", pack.string()});
    Recorder r(data.path(), args);
    r.send("wait 1.2");
    r.tap(r.state()["play_btn"]);
    r.send("wait 2.5");
    expectScreen(r, "level_screen", "Play");
    r.tap(r.state()["room" + std::to_string(tour.room)]);
    r.send("wait 2.6");
    playRoom(r, tour);
    r.tap(r.state()["level_btn"]);  // the exit pop-up, whose Yes goes to room select
    r.send("wait 0.7");
    r.tap(r.state()["exit_yes"]);
    r.send("wait 2");
    expectScreen(r, "level_screen", "the exit pop-up's Yes");
    r.send("key back\nwait 2");
    expectScreen(r, "Main_Screen", "the back key");
    recorded.script = r.finish();

    for (const OutputLine& line : r.game().lines()) {
        if (line.kind == "scene") recorded.screens.push_back(line.text);
        if (line.kind == "warn") recorded.warnings.push_back(line.text);
    }
    recorded.pressed = {"MS_Play_button.png",
                        picture("HO_LS_Level_%d.png", tour.room),
                        picture("Vel_Thumb_%d_%d.png", tour.room, tour.item),
                        "HO_Play_Button.png",
                        "HO_Nxt_button.png",
                        picture("Vel_Thumb_%d_%d_%d.png", tour.room, tour.item, tour.look),
                        "Vel_Done_Btn.png",
                        "HO_Next.png",
                        "Vel_Level.png",
                        "Exit_PopUp_YES.png"};
    // The level played is the first (the store holds no progress): its ten
    // objects are tapped, and one that cannot be seen cannot be found.
    for (int n = 1; n <= 10; ++n) recorded.pressed.push_back(picture("HO_Use_Obj_1_%d.png", n));
    return recorded;
}

}  // namespace testing_support
