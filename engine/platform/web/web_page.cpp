#include "web_page.h"

extern "C" {
int casolara_page_pendingPackages();
void casolara_page_syncSaves();
void casolara_page_firstFrame();
int casolara_page_isTurnedAway();
}

namespace engine::web {

int countPendingPackages() {
    return casolara_page_pendingPackages();
}
void syncSaves() {
    casolara_page_syncSaves();
}
void reportFirstFrame() {
    casolara_page_firstFrame();
}

bool isTurnedAway() {
    return casolara_page_isTurnedAway() != 0;
}

}  // namespace engine::web
