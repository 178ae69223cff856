# The two commands of the README. Both install what is missing first.
BUILD ?= build
TYPE  ?= RelWithDebInfo
JOBS  ?= $(shell nproc)
# ON: warnings are errors in our code (CI); the build folder keeps what it was configured with.
WERROR ?= OFF

SAN_BUILD    ?= build-asan
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 30
SOAK_SECONDS ?= 1800

WEB_BUILD ?= build-web
WEB_PORT  ?= 8080

.PHONY: play test build deps bench clean sanitize fuzz soak drill web web-serve test-web

deps:
	@scripts/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DFP_WERROR=$(WERROR)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/src/app/frostpin $(ARGS)

# ctest runs each test in a process of its own; then every test executable runs whole, shuffled,
# once, so that a test leaning on another's leftovers fails too (about 5 minutes on 2 cores).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	scripts/test-shuffled.sh $(BUILD)

# The whole suite (scripted level runs and the solver's kept scripts included) under
# AddressSanitizer and UndefinedBehaviorSanitizer, leak checks on, asserts on; -O1 with line tables
# only builds in half the time of -O2 -g. The solver's own searches (label "solver": thousands of
# forked lines of play, already run by make test) and the kept wins on 20 seeds (KeptWinOnSeeds and
# KeptWinStartedLate: 860 plays of level content, which the sanitizers still see once each through
# LevelScripts) are
# left out to keep CI short.
sanitize: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DFP_SANITIZE=ON -DFP_BENCH=OFF -DFP_WERROR=$(WERROR)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE solver -E KeptWin

# The soak's long form: the game played run after run for SOAK_SECONDS (30 minutes) under the
# sanitizers, with the remote configuration served and refused and runs killed midway.
soak: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
	  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DFP_SANITIZE=ON -DFP_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS) --target frostpin_soak
	$(SAN_BUILD)/tools/frostpin_soak --seconds $(SOAK_SECONDS)

# The crash drills' long forms (the tests run their short forms).
drill: build
	$(BUILD)/tools/frostpin_crash_drill --kills 500 --faults 1000 --win-kills 1000 --instances 100

# Each libFuzzer target for FUZZ_SECONDS (clang, installed when missing).
fuzz: deps
	@scripts/deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFP_FUZZ=ON -DFP_TESTS=OFF -DFP_BENCH=OFF -DFP_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_scene_loader fuzz_physics_load fuzz_store_open fuzz_config_reader \
	  fuzz_recording
	tools/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The game for a phone's browser (docs/web.md): emscripten from Debian, the site in $(WEB_BUILD)/.
# emcc's JavaScript optimiser needs Debian's acorn module on NODE_PATH.
web:
	@scripts/deps.sh web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD)/.cmake -G Ninja -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD)/.cmake -j $(JOBS) --target frostpin
	scripts/web-site.sh $(WEB_BUILD)/.cmake $(WEB_BUILD)

web-serve: web
	tools/web/serve.py $(WEB_BUILD) 127.0.0.1 $(WEB_PORT)

# The web build in headless Chromium at a phone's viewport, by touch (tools/web/test-web.mjs).
test-web: web
	@scripts/deps.sh web-test
	cd tools/web && npm ci --silent --no-audit --no-fund
	node tools/web/test-web.mjs $(WEB_BUILD)

bench: build
	$(BUILD)/bench/frostpin_bench

clean:
	rm -rf $(BUILD)
