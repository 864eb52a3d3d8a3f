/* A weston module that, on SIGUSR2, asks every desktop window to close the way
 * a compositor's close button does: xdg_toplevel.close. Wayland lets no other
 * client do that, and the headless back end has no input devices. */
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <weston.h>

#include <signal.h>

static int close_windows(int signal_number, void *data) {
    (void)signal_number;
    struct weston_compositor *compositor = data;
    struct weston_view *view;
    wl_list_for_each(view, &compositor->view_list, link) {
        struct weston_desktop_surface *window = weston_surface_get_desktop_surface(view->surface);
        if (window)
            weston_desktop_surface_close(window);
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
    (void)argc;
    (void)argv;
    struct wl_event_loop *loop = wl_display_get_event_loop(compositor->wl_display);
    return wl_event_loop_add_signal(loop, SIGUSR2, close_windows, compositor) ? 0 : -1;
}
