#pragma once
// The JNI static-method lookup. It goes through the process's Java VM when
// there is one (Android; the bridge tests start one) and fails otherwise.

#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

/// Attaches the calling thread if needed (it stays attached), finds
/// `className` (slash form) and its static method. On success fills `info`
/// (the caller deletes the local class reference); on failure clears any
/// pending Java exception, leaves no local reference behind, leaves `info`
/// untouched and returns false.
bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                         const char* signature);
/// The VM the lookup uses; null (the default) makes every lookup fail.
/// The engine only borrows it: whoever created the VM keeps it alive.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();
/// Java string to UTF-8 text ("" for null). Characters outside the basic
/// plane come out as 4-byte sequences; an unpaired surrogate as U+FFFD.
std::string jstringToUtf8(JNIEnv* env, jstring s);

}  // namespace engine
