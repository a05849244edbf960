#pragma once
// What a coin panel asks of the play scene that carries it (a decoration room
// or the hidden-object scene): the panel is a child of the scene's layer and
// reaches it through this seam alone, so it names no screen class.

class CoinPanelHost {
public:
    virtual ~CoinPanelHost() = default;

    /// The room the host is (1..5), 0 for a scene that is no room.
    virtual int hostRoom() const = 0;
    /// A room: the player is back from a hidden-object level; refresh the
    /// counter and complete the pending purchase if the balance now covers it.
    virtual void Change_Coin_Vaule() {}
    /// The hidden-object scene: close the hint purchase pop-up.
    virtual void hint_popup_close() {}
    /// The scene is about to be left for the room-select screen (the exit
    /// pop-up's Yes), before that screen is built: settle what must be saved.
    virtual void settleBeforeLeaving() {}
};
