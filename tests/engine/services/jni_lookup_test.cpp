// The JNI lookup against a real JVM started in this process (one per process,
// so these tests have an executable of their own).

#include "engine/services/jni_lookup.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

// The static runs its initializer once, so all tests share one VM. A failed start is remembered as
// null and not tried again.
JavaVM* startJavaVM() {
    static JavaVM* vm = [] {
        // The option below points into this string, so it has to live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + JNI_PROBE_CLASS_PATH;
        JavaVMOption options[2] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xrs");  // leave the signals to the test runner
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the VM does not know makes the start fail instead of being skipped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The thread that creates the VM is attached to it, which is why the tests can later call
        // GetEnv on this thread and get JNI_OK.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

class JniLookupJvm : public testing::Test {
protected:
    void SetUp() override {
        vm = startJavaVM();
        ASSERT_NE(vm, nullptr) << "the JVM did not start";
        setJavaVM(vm);
    }
    // Only the lookup forgets the VM; the VM itself keeps running for the next test.
    void TearDown() override { setJavaVM(nullptr); }

    jint pingCount() {
        JniMethodInfo info;
        EXPECT_TRUE(getStaticMethodInfo(info, "JniProbe", "pingCount", "()I"));
        const jint count = info.env->CallStaticIntMethod(info.classID, info.methodID);
        // This thread never returns to Java, so its local references are not released for it and
        // each lookup's class has to be deleted by hand.
        info.env->DeleteLocalRef(info.classID);
        return count;
    }
    std::string callStringMethod(const char* name) {
        JniMethodInfo info;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string. The test goes on after a failure, hence the check on env
        // that follows.
        EXPECT_TRUE(getStaticMethodInfo(info, "JniProbe", name, "()Ljava/lang/String;"));
        if (info.env == nullptr) return "<lookup failed>";
        auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
        std::string utf8 = jstringToUtf8(info.env, text);
        info.env->DeleteLocalRef(text);
        info.env->DeleteLocalRef(info.classID);
        return utf8;
    }

    JavaVM* vm = nullptr;
};

// Needs no VM and clears the pointer itself. A failed lookup must leave all three fields null, and
// converting a string without an environment gives an empty one.
TEST(JniLookup, FailsWithoutAVirtualMachine) {
    setJavaVM(nullptr);
    EXPECT_EQ(getJavaVM(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(getStaticMethodInfo(info, "JniProbe", "ping", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_EQ(jstringToUtf8(nullptr, nullptr), "");
}

TEST_F(JniLookupJvm, FindsAndCallsStaticMethods) {
    // The count lives in the Java class and carries over between tests in the shared VM, so only
    // the difference is checked: 1 from ping and 4 from pingWith make 5.
    const jint before = pingCount();
    JniMethodInfo info;
    ASSERT_TRUE(getStaticMethodInfo(info, "JniProbe", "ping", "()V"));
    EXPECT_NE(info.env, nullptr);
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    ASSERT_TRUE(getStaticMethodInfo(info, "JniProbe", "pingWith", "(I)V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jint{4});
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(pingCount(), before + 5);
}

// Most JNI calls must not be made while a Java exception is pending, and failed lookups of classes
// and methods raise one. The lookup therefore has to clear it before it returns false.
TEST_F(JniLookupJvm, MissingClassMethodOrSignatureFailsAndLeavesNoException) {
    struct Missing {
        const char* className;
        const char* method;
        const char* signature;
    };
    const Missing cases[] = {
        {"JniProbe", "noSuchMethod", "()V"},
        {"NoSuchClass", "ping", "()V"},
        {"JniProbe", "ping", "(I)V"},
        {"JniProbe", "pingCount", "()V"},
        {"JniProbe", "ping", "not a signature"},
    };
    JNIEnv* env = nullptr;
    // The environment is fetched directly, so the exception check does not depend on what a failed
    // lookup left in info.
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    for (const Missing& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        JniMethodInfo info;
        EXPECT_FALSE(getStaticMethodInfo(info, c.className, c.method, c.signature));
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(env->ExceptionCheck(), JNI_FALSE);
    }
    // The VM is still usable after the failures.
    EXPECT_EQ(callStringMethod("bannerHeight"), "100");
}

TEST_F(JniLookupJvm, AttachesAThreadThatHasNoJavaEnvironment) {
    const jint before = pingCount();
    bool wasDetached = false;
    bool found = false;
    std::thread worker([&] {
        void* env = nullptr;
        // Asked before the lookup, to prove that the thread really began detached and that the
        // lookup did the attaching.
        wasDetached = vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED;
        JniMethodInfo info;
        found = getStaticMethodInfo(info, "JniProbe", "ping", "()V");
        if (found) {
            info.env->CallStaticVoidMethod(info.classID, info.methodID);
            info.env->DeleteLocalRef(info.classID);
        }
        // A native thread that was attached must detach before it ends.
        vm->DetachCurrentThread();
    });
    // The join also makes the two flags safe to read here without atomics.
    worker.join();
    EXPECT_TRUE(wasDetached);
    EXPECT_TRUE(found);
    EXPECT_EQ(pingCount(), before + 1);
}

TEST_F(JniLookupJvm, JavaStringsBecomeUtf8) {
    EXPECT_EQ(callStringMethod("bannerHeight"), "100");
    // The length is given because the text holds a zero character, where a plain C string would
    // stop: 3 + 2 for the word, 1 space, 4 for the emoji, 1 space, 1 zero and 3 letters make 15.
    // JNI's own modified UTF-8 would instead write the emoji as six bytes and the zero as two.
    EXPECT_EQ(callStringMethod("mixedText"), std::string("caf\xC3\xA9 \xF0\x9F\x98\x80 \0end", 15));
    // Half a surrogate pair has no UTF-8 form and becomes U+FFFD. The literal is split because a b
    // right after \xBD would be read as another hex digit.
    EXPECT_EQ(callStringMethod("loneSurrogate"),
              "a\xEF\xBF\xBD"
              "b");
    JNIEnv* env = nullptr;
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    EXPECT_EQ(jstringToUtf8(env, nullptr), "");
}

}  // namespace
}  // namespace engine
