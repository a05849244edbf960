/*
 * Finds static Java methods for native callers and turns Java strings into standard UTF-8. The
 * JavaVM pointer shared by all threads has to be set first, or a lookup returns false. A lookup
 * gets the calling thread's environment, attaching the thread if needed, then resolves class and
 * method. It fills `info` only on success.
 */
#include "engine/services/jni_lookup.h"

#include <atomic>
#include <cstdint>

namespace engine {
namespace {

std::atomic<JavaVM*>& javaVM() {
    static std::atomic<JavaVM*> vm{nullptr};
    return vm;
}

// A JNIEnv belongs to one thread, so it is asked for on each lookup and not stored beside the VM.
JNIEnv* environmentOfThisThread(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// The first byte carries the top bits and the length mark, each later byte six more bits. U+00E9
// becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isHighSurrogate(jchar c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(jchar c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Java's own "UTF" conversion is modified UTF-8 (NUL as two bytes, characters
// outside the basic plane as two 3-byte halves), so we convert from UTF-16.
std::string utf16ToUtf8(const jchar* chars, jsize length) {
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        const jchar c = chars[i];
        if (isHighSurrogate(c) && i + 1 < length && isLowSurrogate(chars[i + 1])) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            appendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(c) - 0xD800) << 10) +
                                (static_cast<std::uint32_t>(chars[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            // Half a pair has no valid UTF-8 form, so the replacement character U+FFFD stands in
            // for it.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    javaVM() = vm;
}

JavaVM* getJavaVM() {
    return javaVM();
}

bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    JavaVM* vm = getJavaVM();
    if (vm == nullptr || className == nullptr || methodName == nullptr || signature == nullptr) return false;
    JNIEnv* env = environmentOfThisThread(vm);
    if (env == nullptr) return false;
    jclass classID = env->FindClass(className);
    if (classID == nullptr) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (methodID == nullptr) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        return false;
    }
    // The class is a local reference handed on to the caller, good only on this thread, like
    // `env`.
    info = JniMethodInfo{env, classID, methodID};
    return true;
}

std::string jstringToUtf8(JNIEnv* env, jstring s) {
    if (env == nullptr || s == nullptr) return {};
    // The length counts UTF-16 units and is needed because the characters need not end in a zero.
    const jsize length = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (chars == nullptr) {
        env->ExceptionClear();
        return {};
    }
    std::string text = utf16ToUtf8(chars, length);
    env->ReleaseStringChars(s, chars);
    return text;
}

}  // namespace engine
