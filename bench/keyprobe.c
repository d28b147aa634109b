/* Types needles into a running window through XTest and times each keystroke from the key
 * (or the keymap change that precedes it) to the last damage of the window after which the
 * window stays still for 600 ms, but for the cursor's blink: what a user sees, the found
 * row's repaint included, however late it comes. Beside it, the CPU
 * the program's main thread and the X server spent on the keystroke, from schedstat.
 *
 *   keyprobe --pid P [--xpid X] [--mode real|remap] [--revert later|now] [--rounds N]
 *            [--label L] [--tsv FILE] [--settle] [--verbose] NEEDLE...
 *
 * real   presses the key that carries the letter in the current keymap, locking its group
 *        first, outside the timing (setxkbmap -layout us,by,lt provides all letters).
 * remap  binds the letter to a spare keycode before every press, as xdotool does for a
 *        letter the layout lacks; the binding is inside the timing. With --revert now the
 *        keycode is unbound right after the release (also inside, as xdotool does), with
 *        later only once the window is still again.
 * --settle waits for the window and then for the program's CPU to go idle first.
 * --after-load, for a program just started: waits until its catalogue's grid has been
 *        painted (the rest of the load, then the folding of the names, has then just begun
 *        on a thread of its own, the first one the main thread starts), then types at
 *        once, and says whether that thread was still at work when each key was sent.
 * --delay MS, with --after-load: the first key is sent MS milliseconds after the grid's
 *        first repaint, instead of once the window has been still for a moment.
 *
 * Between rounds the field is read back (Control+A, Control+C, the clipboard) and cleared
 * (BackSpace), so that a lost keystroke shows. The window must hold the keyboard focus in
 * the field to be typed into. */
#define _GNU_SOURCE
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <math.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* A keystroke is timed to the last repaint it causes: a found row may come a few hundred
 * milliseconds after the letter, while the names are still being made, so a keystroke ends
 * only once the window has stayed still for keyQuietMs, the cursor's blinking aside. */
enum { quietMs = 50, keyQuietMs = 600, maxWaitMs = 3000, maxKeys = 4096 };
/* The text cursor's blink repaints a rectangle about the cursor this narrow or narrower (10
 * pixels in Qt's fields); a typed letter repaints the field's width, a found row the grid's. */
enum { blinkWidth = 16 };

static Display* dpy;
static int damageBase;
static Window target, clipWindow;
static long long lastDamage, lastKeyDamage, firstDamageAfterMark, damageMark;
static int damagesAfterMark;
static int selectionArrived;
static int verbose;

static long long nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* All threads: the folding and loading run beside the main thread. Field 0 of schedstat
 * is the time on a CPU, field 1 the time spent runnable but waiting for one. */
static long long schedNs(int pid, int field) {
    if (pid <= 0)
        return 0;
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR* dir = opendir(path);
    if (!dir)
        return -1;
    long long total = 0;
    for (struct dirent* entry; (entry = readdir(dir));) {
        if (entry->d_name[0] == '.')
            continue;
        char file[300];
        snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", pid, entry->d_name);
        FILE* f = fopen(file, "r");
        long long ns[2] = {0, 0};
        if (f && fscanf(f, "%lld %lld", &ns[0], &ns[1]) == 2)
            total += ns[field];
        if (f)
            fclose(f);
    }
    closedir(dir);
    return total;
}

static long long cpuNs(int pid) {
    return schedNs(pid, 0);
}

/* The main thread alone, which handles the keys: a thread that ends meanwhile (the
 * folding, right after loading) takes its time out of the sum over all threads. */
static long long mainThreadNs(int pid, int field) {
    char file[64];
    snprintf(file, sizeof file, "/proc/%d/task/%d/schedstat", pid, pid);
    FILE* f = fopen(file, "r");
    long long ns[2] = {0, 0};
    if (f && fscanf(f, "%lld %lld", &ns[0], &ns[1]) != 2)
        ns[0] = ns[1] = 0;
    if (f)
        fclose(f);
    return ns[field];
}

static int readComm(int pid, int tid, char* name, size_t size) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task/%d/comm", pid, tid);
    FILE* f = fopen(path, "r");
    if (!f)
        return 0;
    int got = fgets(name, (int)size, f) != NULL;
    fclose(f);
    return got;
}

/* A thread other than the main one that bears the main thread's name: threads take the
 * name of the thread that starts them, and the thread that reads the file is named by Qt,
 * so the first such thread is the one that finishes the load once the grid shows. 0 while
 * none. */
static int restOfLoadThread(int pid) {
    char main[64], name[64], path[64];
    if (!readComm(pid, pid, main, sizeof main))
        return 0;
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR* dir = opendir(path);
    if (!dir)
        return 0;
    int found = 0;
    for (struct dirent* entry; (entry = readdir(dir)) && !found;) {
        int tid = atoi(entry->d_name);
        if (tid > 0 && tid != pid && readComm(pid, tid, name, sizeof name) && !strcmp(name, main))
            found = tid;
    }
    closedir(dir);
    return found;
}

static int threadAlive(int pid, int tid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task/%d", pid, tid);
    return access(path, F_OK) == 0;
}

static void handle(XEvent* event) {
    if (event->type == damageBase + XDamageNotify) {
        const XDamageNotifyEvent* damage = (XDamageNotifyEvent*)event;
        long long t = nowNs();
        lastDamage = t;
        if (damage->area.width > blinkWidth)
            lastKeyDamage = t;
        if (damageMark && t >= damageMark && damage->area.width > blinkWidth) {
            if (!damagesAfterMark++)
                firstDamageAfterMark = t;
        }
        if (verbose > 1)
            fprintf(stderr, "  damage %+.2f ms %dx%d+%d+%d\n",
                    damageMark ? (t - damageMark) / 1e6 : 0.0, damage->area.width,
                    damage->area.height, damage->area.x, damage->area.y);
    } else if (event->type == SelectionNotify) {
        selectionArrived = 1;
    }
}

/* Handles events until the deadline (CLOCK_MONOTONIC ns). */
static void pumpUntil(long long deadline) {
    for (;;) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            handle(&event);
        }
        long long left = deadline - nowNs();
        if (left <= 0)
            return;
        struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&fd, 1, (int)((left + 999999) / 1000000));
    }
}

/* Until the damage `*last` notes has not come for `stillMs` from now on, or maxMs passed; 0
 * when it timed out. */
static int waitStill(const long long* last, int stillMs, int maxMs) {
    long long start = nowNs(), giveUp = start + maxMs * 1000000LL;
    for (;;) {
        long long quietAt = (*last > start ? *last : start) + stillMs * 1000000LL;
        long long now = nowNs();
        if (now >= quietAt)
            return 1;
        if (now >= giveUp)
            return 0;
        pumpUntil(quietAt < giveUp ? quietAt : giveUp);
    }
}

/* Until no damage came for quietMs. */
static int waitQuiet(int maxMs) {
    return waitStill(&lastDamage, quietMs, maxMs);
}

/* Until nothing but the cursor's blink was drawn for keyQuietMs. */
static int waitKeyQuiet(int maxMs) {
    return waitStill(&lastKeyDamage, keyQuietMs, maxMs);
}

/* The field's cursor blinks every half second; a blink inside a measurement would read as
 * a slow repaint. Typing restarts the blink, so a key sent soon after a damage is clear of
 * it; after a long pause the next blink is awaited first. */
static void awaitClearOfBlink(void) {
    waitQuiet(maxWaitMs);
    if (nowNs() - lastDamage < 250000000LL)
        return;
    long long before = lastDamage;
    long long giveUp = nowNs() + 700000000LL;
    while (lastDamage == before && nowNs() < giveUp)
        pumpUntil(nowNs() + 5000000LL < giveUp ? nowNs() + 5000000LL : giveUp);
    waitQuiet(maxWaitMs);
}

static void key(KeyCode code, int down) {
    XTestFakeKeyEvent(dpy, code, down, CurrentTime);
}

static void tap(KeySym sym, KeySym modifier) {
    KeyCode mod = modifier ? XKeysymToKeycode(dpy, modifier) : 0;
    if (mod)
        key(mod, True);
    key(XKeysymToKeycode(dpy, sym), True);
    key(XKeysymToKeycode(dpy, sym), False);
    if (mod)
        key(mod, False);
    XFlush(dpy);
    waitQuiet(maxWaitMs);
}

/* --- letters and keys ---------------------------------------------------------------- */

static const struct {
    unsigned codePoint;
    KeySym sym;
} namedKeysyms[] = {
    {0x45E, XK_Byelorussian_shortu}, {0x430, XK_Cyrillic_a},  {0x43A, XK_Cyrillic_ka},
    {0x43F, XK_Cyrillic_pe},         {0x451, XK_Cyrillic_io}, {0x435, XK_Cyrillic_ie},
    {0x43C, XK_Cyrillic_em},         {0x43E, XK_Cyrillic_o},  {0x43B, XK_Cyrillic_el},
    {0x456, XK_Ukrainian_i},         {0x161, XK_scaron},
    {0x17E, XK_zcaron},              {0x117, XK_eabovedot},   {0x10D, XK_ccaron},
    {0x105, XK_aogonek},             {0x12F, XK_iogonek},     {0x173, XK_uogonek},
    {0x16B, XK_umacron},
};

static KeySym keysymOf(unsigned codePoint) {
    if (codePoint < 0x100)
        return codePoint;
    for (size_t i = 0; i < sizeof namedKeysyms / sizeof *namedKeysyms; ++i)
        if (namedKeysyms[i].codePoint == codePoint)
            return namedKeysyms[i].sym;
    return 0x1000000 | codePoint;
}

static int decodeUtf8(const char* text, unsigned* out, int max) {
    int n = 0;
    for (const unsigned char* s = (const unsigned char*)text; *s && n < max;) {
        unsigned c = *s, extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= extra ? 0x3F >> extra : 0x7F;
        for (++s; extra-- && (*s & 0xC0) == 0x80; ++s)
            c = c << 6 | (*s & 0x3F);
        out[n++] = c;
    }
    return n;
}

typedef struct {
    KeyCode code;
    int group, level;
} KeyPlace;

static int findKey(KeySym sym, KeyPlace* place) {
    int min, max;
    XDisplayKeycodes(dpy, &min, &max);
    for (int group = 0; group < 4; ++group)
        for (int code = min; code <= max; ++code)
            for (int level = 0; level < 2; ++level)
                if (XkbKeycodeToKeysym(dpy, code, group, level) == sym) {
                    *place = (KeyPlace){(KeyCode)code, group, level};
                    return 1;
                }
    return 0;
}

/* A keycode without any keysym, as xdotool picks it. */
static KeyCode spareKeycode(void) {
    int min, max, perCode;
    XDisplayKeycodes(dpy, &min, &max);
    KeySym* map = XGetKeyboardMapping(dpy, min, max - min + 1, &perCode);
    KeyCode spare = 0;
    for (int code = max; code >= min && !spare; --code) {
        int empty = 1;
        for (int i = 0; i < perCode; ++i)
            empty &= map[(code - min) * perCode + i] == NoSymbol;
        if (empty)
            spare = (KeyCode)code;
    }
    XFree(map);
    return spare;
}

static void bind(KeyCode code, KeySym sym) {
    KeySym lower = sym, upper = sym;
    if (sym)
        XConvertCase(sym, &lower, &upper);
    KeySym syms[2] = {lower, upper};
    XChangeKeyboardMapping(dpy, code, 2, syms, 1);
    XSync(dpy, False);
}

static void lockGroup(int group) {
    XkbStateRec state;
    XkbGetState(dpy, XkbUseCoreKbd, &state);
    if (state.locked_group == group)
        return;
    XkbLockGroup(dpy, XkbUseCoreKbd, group);
    XSync(dpy, False);
    waitQuiet(maxWaitMs);
}

/* --- the field's text, through the clipboard -------------------------------------- */

static char* fieldText(void) {
    Atom clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    /* Held here first, so that an empty field, which copies nothing, is told from a stale
     * copy of an earlier round. */
    XSetSelectionOwner(dpy, clipboard, clipWindow, CurrentTime);
    lockGroup(0);
    tap(XK_a, XK_Control_L);
    tap(XK_c, XK_Control_L);
    if (XGetSelectionOwner(dpy, clipboard) == clipWindow)
        return strdup("");
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom into = XInternAtom(dpy, "KEYPROBE_TEXT", False);
    selectionArrived = 0;
    XConvertSelection(dpy, clipboard, utf8, into, clipWindow, CurrentTime);
    XFlush(dpy);
    long long giveUp = nowNs() + 2000000000LL;
    while (!selectionArrived && nowNs() < giveUp)
        pumpUntil(nowNs() + 5000000LL);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = NULL;
    if (!selectionArrived ||
        XGetWindowProperty(dpy, clipWindow, into, 0, 4096, True, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success || !data)
        return strdup("(no clipboard)");
    char* text = strdup((char*)data);
    XFree(data);
    return text;
}

static void clearField(void) {
    tap(XK_BackSpace, 0); /* the text is selected: one BackSpace removes it all */
}

/* --- the window --------------------------------------------------------------------- */

static Window windowOf(int pid) {
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(dpy), parent, *children;
    unsigned count;
    Window best = 0;
    long bestArea = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(dpy, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = NULL;
        if (XGetWindowProperty(dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data && items == 1 && *(long*)data == pid) {
            long area = (long)attributes.width * attributes.height;
            if (area > bestArea)
                best = children[i], bestArea = area;
        }
        if (data)
            XFree(data);
    }
    XFree(children);
    return best;
}

/* Waits for the program's CPU to stay below 1% of a core for two seconds: loading and the
 * folding of the names on other threads are then over. */
static void awaitIdle(int pid) {
    long long started = nowNs(), previous = cpuNs(pid);
    int still = 0;
    while (still < 8) {
        pumpUntil(nowNs() + 250000000LL);
        long long cpu = cpuNs(pid);
        still = cpu - previous < 2500000LL ? still + 1 : 0;
        previous = cpu;
    }
    fprintf(stderr, "keyprobe: idle after %.1f s\n", (nowNs() - started) / 1e9);
}

/* Until the thread that finishes the load has started, then until the window's next
 * repaint (the grid filled) is over. Returns that thread, 0 when none came within ten
 * minutes. */
static int awaitGridShown(int pid, int delayMs) {
    long long giveUp = nowNs() + 600000000000LL;
    int tid = 0;
    while (!(tid = restOfLoadThread(pid)) && nowNs() < giveUp)
        pumpUntil(nowNs() + 1000000LL);
    long long seen = nowNs();
    while (lastDamage < seen && nowNs() < giveUp)
        pumpUntil(nowNs() + 1000000LL);
    if (delayMs >= 0)
        pumpUntil(lastDamage + delayMs * 1000000LL);
    else
        waitQuiet(maxWaitMs);
    fprintf(stderr, "keyprobe: grid shown %.1f ms after the rest of the load started\n",
            (nowNs() - seen) / 1e6);
    return tid;
}

/* --- measuring ---------------------------------------------------------------------- */

typedef struct {
    double ms, firstMs, cpuMs, serverMs, waitMs;
    int damages;
} Keystroke;

static int byValue(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static void summarise(const char* label, const char* needle, Keystroke* keys, int n, int lost,
                      int rounds) {
    double ms[maxKeys], cpu[maxKeys], server[maxKeys], wait[maxKeys];
    int timed = 0, undamaged = 0;
    for (int i = 0; i < n; ++i) {
        if (keys[i].damages == 0) {
            ++undamaged;
            continue;
        }
        ms[timed] = keys[i].ms, cpu[timed] = keys[i].cpuMs, server[timed] = keys[i].serverMs;
        wait[timed] = keys[i].waitMs;
        ++timed;
    }
    qsort(ms, timed, sizeof *ms, byValue);
    qsort(cpu, timed, sizeof *cpu, byValue);
    qsort(server, timed, sizeof *server, byValue);
    qsort(wait, timed, sizeof *wait, byValue);
    if (!timed) {
        printf("| %s | %s | %d | no repaint | | | | | | %d/%d | %d |\n", label, needle, n, lost,
               rounds, n);
        return;
    }
    printf("| %s | %s | %d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %d/%d | %d |\n", label,
           needle, timed, ms[timed / 2], ms[timed - 1], cpu[timed / 2], cpu[timed - 1],
           server[timed / 2], wait[timed - 1], lost, rounds, undamaged);
    fflush(stdout);
}

int main(int argc, char** argv) {
    int pid = 0, xpid = 0, rounds = 8, remap = 0, revertNow = 0, settle = 0, afterLoad = 0;
    int delayMs = -1;
    const char *label = "", *tsvPath = NULL;
    int first = 1;
    for (; first < argc && !strncmp(argv[first], "--", 2); ++first) {
        const char* option = argv[first];
        const char* value = first + 1 < argc ? argv[first + 1] : "";
        if (!strcmp(option, "--settle"))
            settle = 1;
        else if (!strcmp(option, "--after-load"))
            afterLoad = 1;
        else if (!strcmp(option, "--verbose"))
            ++verbose;
        else {
            ++first;
            if (!strcmp(option, "--pid"))
                pid = atoi(value);
            else if (!strcmp(option, "--xpid"))
                xpid = atoi(value);
            else if (!strcmp(option, "--rounds"))
                rounds = atoi(value);
            else if (!strcmp(option, "--mode"))
                remap = !strcmp(value, "remap");
            else if (!strcmp(option, "--revert"))
                revertNow = !strcmp(value, "now");
            else if (!strcmp(option, "--delay"))
                delayMs = atoi(value);
            else if (!strcmp(option, "--label"))
                label = value;
            else if (!strcmp(option, "--tsv"))
                tsvPath = value;
            else
                return fprintf(stderr, "keyprobe: unknown option %s\n", option), 2;
        }
    }
    if (!pid || first >= argc)
        return fprintf(stderr, "usage: keyprobe --pid P [options] NEEDLE...\n"), 2;
    if (!(dpy = XOpenDisplay(NULL)))
        return fprintf(stderr, "keyprobe: no display\n"), 1;
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor) ||
        !XDamageQueryExtension(dpy, &damageBase, &error))
        return fprintf(stderr, "keyprobe: the server lacks XTest or DAMAGE\n"), 1;
    XDamageQueryVersion(dpy, &major, &minor);

    long long giveUp = nowNs() + 600000000000LL;
    while (!(target = windowOf(pid)) && nowNs() < giveUp)
        pumpUntil(nowNs() + 100000000LL);
    if (!target)
        return fprintf(stderr, "keyprobe: no window of process %d\n", pid), 1;
    /* Every drawing into the window, as it happens: the last one ends the repaint. */
    XDamageCreate(dpy, target, XDamageReportRawRectangles);
    clipWindow = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    if (settle)
        awaitIdle(pid);
    /* No window manager gives the focus: the pointer rests on the window and it is given. */
    XWindowAttributes attributes;
    XGetWindowAttributes(dpy, target, &attributes);
    XTestFakeMotionEvent(dpy, -1, attributes.x + attributes.width / 2,
                         attributes.y + attributes.height - 5, CurrentTime);
    XSetInputFocus(dpy, target, RevertToPointerRoot, CurrentTime);
    XSync(dpy, False);
    int restOfLoad = afterLoad ? awaitGridShown(pid, delayMs) : 0;
    if (afterLoad && !restOfLoad)
        return fprintf(stderr, "keyprobe: the rest of the load never started\n"), 1;
    if (!afterLoad)
        waitQuiet(maxWaitMs);
    int whileLoading = 0;

    FILE* tsv = tsvPath ? fopen(tsvPath, "a") : NULL;
    KeyCode spare = remap ? spareKeycode() : 0;
    if (remap && !spare)
        return fprintf(stderr, "keyprobe: no spare keycode to bind letters to\n"), 1;

    static Keystroke keys[maxKeys];
    for (int arg = first; arg < argc; ++arg) {
        const char* needle = argv[arg];
        unsigned letters[64];
        int count = decodeUtf8(needle, letters, 64), n = 0, lost = 0;
        KeyPlace places[64];
        for (int i = 0; i < count && !remap; ++i)
            if (!findKey(keysymOf(letters[i]), &places[i]))
                return fprintf(stderr, "keyprobe: no key types U+%04X in this layout\n",
                               letters[i]), 1;
        if (!afterLoad)
            clearField();
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < count && n < maxKeys; ++i) {
                KeySym sym = keysymOf(letters[i]);
                KeyCode code = spare;
                if (!remap) {
                    lockGroup(places[i].group);
                    code = places[i].code;
                }
                awaitClearOfBlink();
                KeyCode shift = !remap && places[i].level ? XKeysymToKeycode(dpy, XK_Shift_L) : 0;
                long long cpuBefore = mainThreadNs(pid, 0), serverBefore = cpuNs(xpid);
                long long waitBefore = mainThreadNs(pid, 1) + schedNs(xpid, 1);
                whileLoading += restOfLoad && threadAlive(pid, restOfLoad);
                damagesAfterMark = 0;
                damageMark = nowNs();
                if (remap)
                    bind(spare, sym);
                if (shift)
                    key(shift, True);
                key(code, True);
                key(code, False);
                if (shift)
                    key(shift, False);
                if (remap && revertNow)
                    bind(spare, NoSymbol);
                XFlush(dpy);
                if (!waitKeyQuiet(maxWaitMs))
                    fprintf(stderr, "keyprobe: still repainting after %d ms\n", maxWaitMs);
                Keystroke* k = &keys[n++];
                k->cpuMs = (mainThreadNs(pid, 0) - cpuBefore) / 1e6;
                k->serverMs = (cpuNs(xpid) - serverBefore) / 1e6;
                k->waitMs = (mainThreadNs(pid, 1) + schedNs(xpid, 1) - waitBefore) / 1e6;
                k->damages = damagesAfterMark;
                k->ms = damagesAfterMark ? (lastKeyDamage - damageMark) / 1e6 : NAN;
                k->firstMs = damagesAfterMark ? (firstDamageAfterMark - damageMark) / 1e6 : NAN;
                damageMark = 0;
                if (remap && !revertNow) {
                    bind(spare, NoSymbol);
                    waitQuiet(maxWaitMs);
                }
                if (tsv)
                    fprintf(tsv, "%s\t%s\t%d\t%d\t%.3f\t%.3f\t%d\t%.3f\t%.3f\t%.3f\n", label,
                            needle, round, i, k->ms, k->firstMs, k->damages, k->cpuMs,
                            k->serverMs, k->waitMs);
                if (verbose)
                    fprintf(stderr, "%s %s round %d letter %d: %.2f ms (first %.2f, %d damages),"
                            " cpu %.2f ms, server %.2f ms, waiting for a CPU %.2f ms\n", label,
                            needle, round, i, k->ms, k->firstMs, k->damages, k->cpuMs,
                            k->serverMs, k->waitMs);
            }
            char* text = fieldText();
            if (strcmp(text, needle)) {
                ++lost;
                fprintf(stderr, "keyprobe: %s round %d typed \"%s\", the field holds \"%s\"\n",
                        label, round, needle, text);
            }
            free(text);
            clearField();
        }
        summarise(label, needle, keys, n, lost, rounds);
    }
    if (afterLoad)
        fprintf(stderr,
                "keyprobe: %d of the keys were sent while the rest of the load was under way\n",
                whileLoading);
    if (tsv)
        fclose(tsv);
    XCloseDisplay(dpy);
    return 0;
}
