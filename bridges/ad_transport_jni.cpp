// The ad service's Java class through JNI (Android, and the bridge's JVM tests).
// Where there is no Java VM or no such method, every call does nothing.
#include "bridges/ad_transport.h"
#include "bridges/vistaplex.h"
#include "engine/services/jni_lookup.h"

namespace ad_transport {

namespace {

// A Java exception left pending would break the next JNI call of the frame.
void clearJavaException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

void callVoid(const char* method, std::optional<std::int32_t> argument) {
    engine::JniMethodInfo info;
    if (!engine::getStaticMethodInfo(info, Vistaplex::kJavaClass, method, argument ? "(I)V" : "()V")) return;
    if (argument)
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(*argument));
    else
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
    clearJavaException(info.env);
    info.env->DeleteLocalRef(info.classID);
}

std::string callString(const char* method) {
    engine::JniMethodInfo info;
    if (!engine::getStaticMethodInfo(info, Vistaplex::kJavaClass, method, "()Ljava/lang/String;")) return {};
    auto value = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    clearJavaException(info.env);
    std::string text = engine::jstringToUtf8(info.env, value);
    if (value) info.env->DeleteLocalRef(value);
    info.env->DeleteLocalRef(info.classID);
    return text;
}

}  // namespace ad_transport
