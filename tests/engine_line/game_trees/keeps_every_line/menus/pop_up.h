#pragma once
// A pop-up that a screen of another folder carries: no screen.
class Pop_Up {};
