/*
 * Turns each ad call into a lookup of a static Java method by name and signature, the call itself
 * and then the clean-up. Methods without arguments share callVoid, while the rectangle banner and
 * the banner height go through the same steps with signatures of their own. The call is traced
 * before the lookup, so the trace shows it even where Java has no such method.
 */
#include "bridges/vistaplex.h"

#include <optional>
#include <string>

#include "bridges/banner_height_text.h"
#include "engine/services/jni_lookup.h"
#include "engine/services/log.h"

namespace {

// With --trace the harness shows every method the bridge asks for.
void traceCall(const char* method, std::optional<std::int32_t> argument = std::nullopt) {
    if (!engine::isTracing()) return;
    std::string line = method;
    if (argument) {
        line += ' ';
        line += std::to_string(*argument);
    }
    engine::emitLine(engine::LogKind::Ad, line);
}

// A Java exception left pending would break the next JNI call of the frame.
void clearJavaException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

void callVoid(const char* method) {
    traceCall(method);
    engine::JniMethodInfo info;
    // The signature is part of the lookup: "()V" finds only a method that takes nothing and
    // returns void.
    if (!engine::getStaticMethodInfo(info, Vistaplex::kJavaClass, method, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    clearJavaException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

void Vistaplex::showMoreApps() {
    callVoid("moreApps");
}
void Vistaplex::showInterstitialAds() {
    callVoid("interstitialAd");
}
void Vistaplex::showBannerAdsTop() {
    callVoid("bannerAdTop");
}
void Vistaplex::hideBannerAds() {
    callVoid("hideBanner");
}
void Vistaplex::hideRectangleBanner() {
    callVoid("rectangleBannerHide");
}

void Vistaplex::showRectangleBanner(rectangleBannerPostion position) {
    const auto argument = static_cast<std::int32_t>(position);
    traceCall("showRectangleBanner", argument);
    engine::JniMethodInfo info;
    if (!engine::getStaticMethodInfo(info, kJavaClass, "showRectangleBanner", "(I)V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(argument));
    clearJavaException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

std::int32_t Vistaplex::getBannerHeight() {
    traceCall("bannerHeight");
    std::string text;
    engine::JniMethodInfo info;
    // When the lookup fails, text stays empty and readBannerHeightText makes 0 of it.
    if (engine::getStaticMethodInfo(info, kJavaClass, "bannerHeight", "()Ljava/lang/String;")) {
        auto height = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
        // Cleared before the string is read, because most JNI functions may not be called while an
        // exception is pending.
        clearJavaException(info.env);
        text = engine::jstringToUtf8(info.env, height);
        // A null string from Java leaves no local reference to delete.
        if (height) info.env->DeleteLocalRef(height);
        info.env->DeleteLocalRef(info.classID);
    }
    return readBannerHeightText(text);
}
