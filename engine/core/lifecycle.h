#pragma once
// The order in which the engine calls components. Tests in tests/engine/lifecycle_test.cpp hold it.
//
// When an object enters the world active (a loaded scene, an instantiated template, AddComponent on an
// active object, or SetActive(true) on an object that was inactive), for each object from parent to
// children, and for each of its components in order:
//     Awake            "when created" — once in the component's life, even if it is disabled
//     OnEnable         "becomes active" — only if the component is enabled
// For a scene or template, every object of the file gets Awake/OnEnable before any Start, and
// references between them are already resolved. An object that starts inactive gets Awake only when it
// is first activated.
//
// Each frame, World::Update(realDeltaTime) then drawing then World::EndFrame():
//  1. Start            "first frame" — once, for every live component that has not started yet,
//                      before its first FixedUpdate/Update. Components that become live during this
//                      phase start in the same phase.
//  2. Physics steps    for each fixed step due this frame (0.02 s of game time each, at most 8):
//                        FixedUpdate on every started live component, then each WorldSystem's
//                        FixedStep: physics steps Box2D, then delivers the contacts gathered during
//                        the step — OnCollisionEnter/Exit, OnTriggerEnter/Exit — to the components of
//                        both objects. Time scale 0 gives no steps.
//  3. Update           "every frame", on every started live component.
//  4. Routines         routines waiting for a frame, for game or real seconds, or for a condition.
//  5. Tweens           on the game clock or the real clock.
//  6. LateUpdate       "after every frame", then each WorldSystem's LateFrame.
//  7. Drawing          (the host) — the world is not changed here. Bodies and objects with an
//                      InterpolatedTransform are drawn between their last two stepped poses by the
//                      step fraction, and get their exact poses back afterwards (pose_interpolation.h).
//  8. EndFrame         routines waiting for the end of the frame; then destruction: every object or
//                      component destroyed during the frame gets OnDisable (if live) and OnDestroy (if
//                      awoken), children included, and is removed; then asynchronous scene loads move
//                      on (a single-mode activation destroys the replaced scenes' objects at once, then
//                      brings the new scene's objects to life and raises sceneLoaded).
//
// Objects or components created during a phase do not take part in that phase's walk; they start
// in the next Start phase. Destroy during a frame (also from a contact callback) only marks the target:
// it gets no further calls but stays in memory until step 8. SetActive(false) calls OnDisable at once
// and stops the routines of the object's components. Disabling a component calls OnDisable at once; a
// disabled component gets no Start, FixedUpdate, Update, LateUpdate or contacts.
//
// OnApplicationPause(paused) and OnApplicationQuit go to every live component, in object order, when
// the host hears of them (the quit notification also ends a --frames run).
