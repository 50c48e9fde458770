// Every window of the program, created once at start-up in one place.
#pragma once

class TLoginForm;
class TsrfForm;
class TsplashForm;
class TmainForm;
class TuserinfoForm;
class TbqxxForm;
class TxtjsForm;
class TreloginForm;

struct Forms {
    TsplashForm* splashForm = nullptr;  // freed by the sign-in
    TLoginForm* LoginForm = nullptr;
    TsrfForm* srfForm = nullptr;
    TmainForm* mainForm = nullptr;
    TuserinfoForm* userinfoForm = nullptr;
    TbqxxForm* bqxxForm = nullptr;
    TxtjsForm* xtjsForm = nullptr;
    TreloginForm* reloginForm = nullptr;
};

Forms& forms();
// The windows of the shell: the sign-in window first, so it is the main
// window, the input-method window, the front desk third (hidden), then
// the front desk's own small windows, each registered with its opener.
void createShellForms();
// The shell's windows, then those of the rights and of every subsystem.
void createAllForms();
void destroyAllForms();
