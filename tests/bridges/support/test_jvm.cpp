/*
 * Creates the Java VM on first request and reaches the recording ad class through plain JNI.
 * startTestJvm must come first, because the other functions use the JNIEnv it stores; that pointer
 * is valid only on the thread that created the VM, so call them all from there.
 */
#include "test_jvm.h"

#include <cstdlib>
#include <sstream>

#include "engine/services/jni_lookup.h"

namespace testing_support {

namespace {

JavaVM* theVm = nullptr;
JNIEnv* theEnv = nullptr;
constexpr const char* kAdClass = "com/casolara/ads/AdService";

jclass adClass() {
    jclass cls = theEnv->FindClass(kAdClass);
    if (!cls) std::abort();
    return cls;
}

}  // namespace

JNIEnv* startTestJvm() {
    if (theVm) return theEnv;
    // The option points into this string's buffer, so the string must live until the VM has been
    // created.
    std::string classPath = std::string("-Djava.class.path=") + CASOLARA_TEST_CLASSES;
    JavaVMOption options[2];
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&theEnv), &args) != JNI_OK) std::abort();
    engine::setJavaVM(theVm);
    return theEnv;
}

void setBannerHeightText(const char* text) {
    jclass cls = adClass();
    jfieldID field = theEnv->GetStaticFieldID(cls, "heightText", "Ljava/lang/String;");
    jstring value = text ? theEnv->NewStringUTF(text) : nullptr;
    theEnv->SetStaticObjectField(cls, field, value);
    // Local references are released by hand, as no return to Java frees them here.
    if (value) theEnv->DeleteLocalRef(value);
    theEnv->DeleteLocalRef(cls);
}

std::vector<std::string> takeAdCalls() {
    jclass cls = adClass();
    jmethodID take = theEnv->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(theEnv->CallStaticObjectMethod(cls, take));
    const std::string all = engine::jstringToUtf8(theEnv, text);
    theEnv->DeleteLocalRef(text);
    theEnv->DeleteLocalRef(cls);
    std::vector<std::string> calls;
    std::istringstream lines(all);
    // Empty text yields no calls, and a final newline adds no empty entry.
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

}  // namespace testing_support
