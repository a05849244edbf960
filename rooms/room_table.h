#pragma once
// The five decoration rooms as data: everything in which they differ. One
// table per room holds its background, the price, layer and place of each of
// its ten items, the shine over each revealed item, and the room's few special
// cases. Plain data with no engine dependency: the rooms build themselves from
// it, and the asset generator draws each room's art where the table puts it.
//
// Positions are in the 1024 x 768 design frame (origin bottom left, y up); the
// room multiplies x by sx and y by sy before use.

#include <optional>

#include "app/design_point.h"
#include "outline_table.h"  // kRoomCount, kItemsPerRoom

/// Where the star shine bursts over a revealed item, and the spread of the
/// points where its particles are born (scene units, not scaled).
struct ShineSpot {
    DesignPoint at;
    double varianceX = 0.0;
    double varianceY = 0.0;
};

struct RoomItem {
    int price = 0;   // coins
    int z = 0;       // the item sprite's z-order in the room layer
    DesignPoint at;  // the item's centre, where its price marker stands too
    ShineSpot shine;
};

/// When the room creates its visible background, among the steps of its set-up;
/// with equal z-orders, what is added later draws on top.
enum class BackgroundStep {
    BeforeItems,  // with the tap guard, before the items (rooms 2 and 5)
    AfterItems,   // after the saved variants are shown (room 4)
    AfterPanel,   // after the variant panel (rooms 1 and 3)
};

/// Where the room logs "No Coin" when the balance is short, around the
/// opening of the not-enough-coins pop-up.
enum class NoCoinLog { None, BeforePopup, AfterPopup };

inline constexpr int kVariantsPerItem = 3;

struct RoomTable {
    int number = 0;                     // 1 living room … 5 study room
    const char* background = nullptr;   // the visible background overlay
    std::optional<double> backgroundY;  // its centre's design y; none: the window centre
    int backgroundZ = 0;
    BackgroundStep backgroundStep = BackgroundStep::BeforeItems;
    /// Rooms 1 and 3 guard taps with a hidden copy of room 1's background at
    /// the window centre (z-order 0); the others with the visible background.
    bool hiddenTapGuard = false;
    /// Items shown in a default look (variant 0) before any decoration; 0 ends the list.
    int defaultLookItems[2] = {};
    RoomItem items[kItemsPerRoom];  // items[i - 1] is item i

    // --- special cases -------------------------------------------------------
    bool addsItemsAtZeroFirst = false;  // each item added at z-order 0, then given its own
    bool logsCounterAtSetUp = false;    // "Thumb_Counter_No %d" after the coin panel is made
    bool logsCounterOnShow = false;     // "Thumb_Counter_No=%d" when the next marker is shown
    NoCoinLog noCoinLog = NoCoinLog::None;
    bool doneLogsValueOnly = false;            // "Item_Open_Level[which_level]=%d" instead of "...[%d]=%d"
    bool guardsVariantPicks = false;           // a pick waits for the guard and occupies it for 1.0 s
    bool panelStopsItsActions = false;         // the panel's slide in and out first stop what it runs
    std::optional<DesignPoint> firstMarkerAt;  // item 1's marker on a first visit, if not at item 1
    std::optional<DesignPoint> coinBoardAt;    // where the coin panel's counter board stands
    int secondShineItem = 0;                   // the item revealed with a second shine too (0: none)
    ShineSpot secondShine;
    /// Finishing the tenth item unlocks the next room and brings in the Next
    /// button (which also comes in at set-up when the room is complete).
    bool opensNextRoom = false;
};

/// Room `room` (1..5); nullptr for any other number.
const RoomTable* findRoomTable(int room);

/// Whether `item` shows a default look in `room` before it is decorated.
bool hasDefaultLook(const RoomTable& room, int item);

/// The sum of the room's ten prices.
int totalPrice(const RoomTable& room);
