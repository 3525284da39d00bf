#!/usr/bin/env python3
# Writes tests/level/walkthrough.txt: the route through Scene City as stops
# (walk to a point, face or aim at a thing, press a key). Positions marked
# with at() are where the player really stands after the step before, read
# from a trace of the run (tests/level/WalkthroughTrace.cpp).
import math
import sys
# --no-power OUT writes the same route with the fuse box left alone, to OUT:
# the player then meets the gate still locked (pictures of its hint, and of
# what the monster does to a player stuck in the yard).
NO_POWER='--no-power' in sys.argv
OUT=sys.argv[sys.argv.index('--no-power')+1] if NO_POWER else 'tests/level/walkthrough.txt'
# d(t) for holding W from standing still, measured
PTS=[(0,0),(0.72,0.2),(1.62,0.3),(3.0,0.5)]
def hold_for(d,speed=6.0):
    s=speed/6.0
    d=d/s
    if d>=3.0: t=d/6.0
    else:
        for (d0,t0),(d1,t1) in zip(PTS,PTS[1:]):
            if d<=d1: t=t0+(t1-t0)*(d-d0)/(d1-d0); break
    return round(t*60)/60
class G:
    def __init__(s):
        s.out=[]; s.x=0; s.z=-2.0; s.yaw=0.0; s.pitch=0.0
    def line(s,l): s.out.append(l)
    def guide(s):
        for i in range(3): s.line('wait 0.1'); s.line('tap GAMEMANAGER/Canvas/myguide/Panel/OK')
        s.line('wait 0.5')
    def face(s,yaw,pitch=None,comment=''):
        if pitch is None: pitch=s.pitch
        dy=yaw-s.yaw
        while dy>180: dy-=360
        while dy<-180: dy+=360
        dp=pitch-s.pitch
        if abs(dy)>1e-4 or abs(dp)>1e-4:
            s.line('look %.4f %.4f%s'%(dy/30.0,dp/30.0,('   # '+comment) if comment else ''))
            s.line('wait 0.1')
        s.yaw+=dy; s.pitch=pitch
    def at(s,x,z): s.x=x; s.z=z
    def aim(s,tx,ty,tz,eye=1.96,comment=''):
        dx=tx-s.x; dz=tz-s.z; h=math.hypot(dx,dz)
        s.face(math.degrees(math.atan2(dx,dz)), math.degrees(math.atan2(ty-eye,h)),comment)
    def walk(s,x,z,comment='',settle=0.5,key='W',speed=6.0,run=False):
        dx=x-s.x; dz=z-s.z; d=math.hypot(dx,dz)
        s.face(math.degrees(math.atan2(dx,dz)),0.0)
        t=hold_for(d*1.06,10.0) if run else hold_for(d,speed)  # a run takes longer to reach its pace
        s.line('hold W for %.3f%s'%(t,('   # '+comment) if comment else ''))
        if run: s.line('hold LeftShift for %.3f'%t)
        s.line('wait %.3f'%(t+settle))
        s.x=x; s.z=z
    def press(s,key,wait=0.3,comment=''):
        s.line('press %s%s'%(key,('   # '+comment) if comment else '')); s.line('wait %.2f'%wait)
    def text(s): return '\n'.join(s.out)+'\n'
g=G()
g.line('# Scene City walkthrough: the study key on the cistern, the back room key on')
g.line('# the stool, the valve that raises the grate over the back door key, the fuse')
g.line('# box code from the note, then out of the back door and across the yard, past')
g.line('# the monster at a run, through the gate the power has released.')
g.line('# First through the level\'s opening guide.')
g.guide()
g.line('# The bathroom: the study key lies on the cistern.')
g.walk(2.6,-1.5,'to the bathroom door')
g.face(90,-5)
g.press('E',1.3,'open it')
g.walk(5.2,-1.55,'in')
g.walk(6.1,-2.5,'up to the toilet')
g.at(6.04,-2.66)
g.aim(7.22,1.05,-3.35,comment='the key on the cistern')
g.press('E',0.5,'take it')
g.line('# The study, locked: the back room key lies on the stool.')
g.walk(5.1,-1.55,'back to the door')
g.walk(2.6,-1.5,'into the hall')
g.walk(-2.9,1.2,'to the study door')
g.at(-2.70,1.06)
g.face(-90,-5)
g.press('E',1.5,'unlock it with the study key')
g.line('hold E for 2.0                  # and drag it open')
g.line('look -1 0 for 2.0')
g.line('wait 2.3')
g.walk(-5.8,1.45,'in, clear of the door')
g.walk(-6.5,0.6,'to the stool')
g.aim(-7.6,0.49,-0.3,comment='the key on the stool')
g.press('E',0.5,'take it')
g.line('# Down the corridor, under the fallen slab, into the store room.')
g.walk(-5.8,1.45,'back to the door')
g.walk(-2.9,1.2,'into the hall')
g.walk(0,3.0,'towards the corridor')
g.walk(0,9.0,'down the corridor')
g.press('"Left Control"',0.3,'crouch in front of the slab')
g.walk(0,12.9,'creep under it',speed=4.0)
g.press('"Left Control"',0.5,'out the other side: stand up')
g.walk(0,18.0,'into the store room')
g.line('# The back room, locked: the valve raises the grate over the back door key.')
g.walk(2.0,21.5,'past the loose boxes')
g.walk(4.9,23.0,'to the back room door')
g.face(90,-5)
g.press('E',1.5,'unlock it with the back room key')
g.press('E',1.3,'open it')
g.walk(7.2,23.0,'in')
g.walk(8.0,22.4,'to the valve')
g.at(7.75,22.34)
g.aim(8.0,1.3,21.22,comment='the valve')
g.line('hold E for 5.0                  # turn it until the grate is up')
g.line('wait 5.5')
g.walk(8.3,23.3,'to the grate')
g.aim(9.35,0.6,23.3,comment='the key behind it')
g.press('E',0.5,'take it')
g.line('# The fuse box by the store room door: the code from the note, 4719.')
g.walk(7.0,23.0,'out of the back room')
g.walk(4.9,23.0,'through the door')
g.walk(2.0,21.5,'back across the store room')
g.walk(-3.0,17.0,'to the fuse box')
g.at(-3.06,16.99)
for n,(tx,ty) in (('4',(-2.93,1.555)),('7',(-2.93,1.49)),('1',(-2.93,1.62)),('9',(-3.07,1.49)),('11',(-3.07,1.425))):
    g.aim(tx,ty,16.14,comment='button '+n)
    if NO_POWER: g.line('wait 0.4')
    else: g.press('E',0.4)
g.line('wait 1.0')
g.line('# Back through the corridor to the hall and out of the back door.')
g.walk(0,16.5,'to the corridor')
g.walk(0,13.2,'back to the slab')
g.press('"Left Control"',0.3,'crouch')
g.walk(0,8.8,'under it',speed=4.0)
g.press('"Left Control"',0.5,'stand up')
g.walk(0,2.0,'into the hall')
g.walk(1.7,-2.9,'to the back door')
g.face(180,-5)
g.press('E',1.5,'unlock it with the back door key')
g.press('E',1.3,'open it')
g.line('# The yard: the monster sees him; he runs for the gate.')
g.walk(1.7,-5.6,'out onto the back step')
g.at(1.71,-5.14)
g.walk(10.1,-13.6,'run for the gate',run=True)
g.face(90,-5)
g.press('E',1.2,'open the gate')
g.walk(13.4,-13.5,'and out',run=True,settle=1.0)
open(OUT,'w').write(g.text())
