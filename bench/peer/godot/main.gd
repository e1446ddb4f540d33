# The scene of bench_peer_scene built in Godot: read from res://scene.json,
# written by compare.sh (the case, the simulated seconds and, for "level",
# level 2's solid cells). One unit is 64 pixels; physics runs at 50 steps a
# second, frames at 60 (--fixed-fps 60), as in our engine.
extends Node2D

const UNIT = 64.0
var frames_left = 0
var runner = null
var runner_dir = 1.0
var since_jump = 0.0
var runner_velocity = Vector2()
var right_end = 10.0
var movers = []
var time = 0.0

func _ready():
	var f = File.new()
	f.open("res://scene.json", File.READ)
	var setup = parse_json(f.get_as_text())
	f.close()
	frames_left = int(round(setup["seconds"] * 60.0))
	if setup["case"] == "level":
		build_level(setup)
	else:
		build_falling()

func box_shape(w, h):
	var s = RectangleShape2D.new()
	s.extents = Vector2(w, h) * UNIT * 0.5
	var c = CollisionShape2D.new()
	c.shape = s
	return c

func build_level(setup):
	var columns = int(setup["columns"])
	var rows = int(setup["rows"])
	# The map's cells as one static body with a box per solid cell, the way
	# Godot's TileMap gives each tile its own shape.
	var map = StaticBody2D.new()
	var solid = setup["solid"]
	for i in range(solid.size()):
		if solid[i] != 0:
			var c = box_shape(1.0, 1.0)
			c.position = (Vector2(i % columns, i / columns) + Vector2(0.5, 0.5)) * UNIT
			map.add_child(c)
	add_child(map)
	runner = KinematicBody2D.new()
	runner.add_child(box_shape(0.6, 1.0))
	runner.add_child(Sprite.new())
	runner.position = Vector2(6.5, 10.5) * UNIT  # above the floor, left of the first step
	add_child(runner)
	right_end = (columns - 2.0) * UNIT
	for i in range(14):
		var platform = i >= 8
		var body = KinematicBody2D.new() if platform else Area2D.new()
		body.add_child(box_shape(2.0, 0.4) if platform else box_shape(0.8, 0.8))
		body.add_child(Sprite.new())
		body.position = Vector2(5.0 + 4.5 * i, rows - 5.0) * UNIT
		add_child(body)
		movers.append([body, body.position, Vector2(2.0, 0.0) if platform else Vector2(0.0, 1.5)])
	for i in range(100):
		var idle = Sprite.new()
		idle.position = Vector2(0.7 * i, 2.0) * UNIT
		add_child(idle)

func build_falling():
	var floor_body = StaticBody2D.new()
	floor_body.add_child(box_shape(60.0, 1.0))
	floor_body.position = Vector2(0.0, 0.5) * UNIT
	add_child(floor_body)
	for i in range(300):
		var b = RigidBody2D.new()
		b.add_child(box_shape(0.9, 0.9))
		b.position = Vector2(-15.0 + i % 30, -(2.0 + 1.1 * (i / 30))) * UNIT
		add_child(b)

func _physics_process(delta):
	time += delta
	if runner == null:
		return
	if runner.position.x > right_end:
		runner_dir = -1.0
	if runner.position.x < UNIT:
		runner_dir = 1.0
	since_jump += delta
	runner_velocity.x = 6.0 * UNIT * runner_dir
	runner_velocity.y += 9.81 * UNIT * delta
	if runner.is_on_floor() and since_jump > 1.2:
		runner_velocity.y = -9.0 * UNIT
		since_jump = 0.0
	runner_velocity = runner.move_and_slide(runner_velocity, Vector2.UP)
	if runner.is_on_wall() and since_jump > 0.1:
		runner_dir = -runner_dir
	for m in movers:
		m[0].position = m[1] + m[2] * UNIT * sin(time * TAU / 3.0)

func _process(_delta):
	frames_left -= 1
	if frames_left <= 0:
		if OS.get_environment("PEER_VERBOSE") != "":
			print("done ", time, " s simulated, runner at ", runner.position / UNIT if runner else Vector2())
		get_tree().quit()
